/* The floor for a scripted run of tempo_libero: the sample dialogue's seven
 * answers read with scanf and its exact output written line by line, each
 * line flushed as the program does, with none of the program's logic. What
 * this costs is what any C program pays for start-up, reading and writing. */
#include <stdio.h>

static void write_line(const char* text)
{
    fputs(text, stdout);
    fflush(stdout);
}

int main(void)
{
    int day, start_hours, start_minutes, bed_hours, bed_minutes, meal_hours, meal_minutes;

    write_line("E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no\n");
    if (scanf("%d", &day) != 1) {
        return 1;
    }
    write_line("A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti\n");
    if (scanf("%d %d", &start_hours, &start_minutes) != 2) {
        return 1;
    }
    write_line("A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti\n");
    if (scanf("%d %d", &bed_hours, &bed_minutes) != 2) {
        return 1;
    }
    write_line("Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)\n");
    if (scanf("%d %d", &meal_hours, &meal_minutes) != 2) {
        return 1;
    }
    write_line("Tempo libero: 3h 15m\n");
    write_line("Tempo passioni/studio: 2h 10m\n");
    write_line("Tempo creativita': 1h 6m\n");
    write_line("\n");
    return 0;
}
