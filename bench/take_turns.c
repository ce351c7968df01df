/* Times whole runs of programs, start-up included: each program is run with
 * its own file on standard input and its output thrown away, the programs
 * taking turns so that the noise of a shared machine falls evenly on all of
 * them. Prints, one line per program, the median wall-clock and CPU time of
 * a run in microseconds. Fails when any run does not exit with status 0.
 *
 * Usage: take_turns RUNS PROGRAM INPUT [PROGRAM INPUT]... */
#define _DEFAULT_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static double timeval_us(struct timeval t)
{
    return (double)t.tv_sec * 1e6 + (double)t.tv_usec;
}

static double timespec_us(struct timespec t)
{
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

/* One run; false when it cannot be started or does not succeed. */
static int run_once(char* program, const char* input, double* wall_us, double* cpu_us)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {program, NULL};

    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    const int spawned = posix_spawn(&pid, program, &actions, NULL, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return 0;
    }
    int status;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) {
        return 0;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);

    *wall_us = timespec_us(end) - timespec_us(start);
    *cpu_us = timeval_us(usage.ru_utime) + timeval_us(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static int by_value(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, long count)
{
    qsort(values, (size_t)count, sizeof *values, by_value);
    return count % 2 != 0 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv)
{
    const long runs = argc > 1 ? strtol(argv[1], NULL, 10) : 0;
    if (runs < 1 || argc < 4 || argc % 2 != 0) {
        fprintf(stderr, "usage: take_turns RUNS PROGRAM INPUT [PROGRAM INPUT]...\n");
        return 2;
    }
    const int programs = (argc - 2) / 2;
    double* wall = malloc(sizeof *wall * (size_t)(runs * programs));
    double* cpu = malloc(sizeof *cpu * (size_t)(runs * programs));
    if (wall == NULL || cpu == NULL) {
        fprintf(stderr, "take_turns: out of memory\n");
        return 1;
    }

    for (long run = 0; run < runs; ++run) {
        for (int p = 0; p < programs; ++p) {
            const long slot = p * runs + run;
            if (!run_once(argv[2 + 2 * p], argv[3 + 2 * p], &wall[slot], &cpu[slot])) {
                fprintf(stderr,
                        "take_turns: %s < %s did not succeed\n",
                        argv[2 + 2 * p],
                        argv[3 + 2 * p]);
                return 1;
            }
        }
    }
    for (int p = 0; p < programs; ++p) {
        printf("%.0f %.0f\n", median(wall + p * runs, runs), median(cpu + p * runs, runs));
    }
    free(wall);
    free(cpu);
    return 0;
}
