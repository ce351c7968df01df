// The page's script carries texts between the fields and the program's core
// (create_tempo_core, written just before it): the core reads every answer
// and writes every figure.
"use strict";

const times = ["inizio", "dormire", "pasti"];
const labels = ["Tempo libero", "Tempo passioni/studio", "Tempo creatività"];
// By the core's field states: 2 not a number, 3 outside 32 bits, 4 minutes
// beside hours that hold a whole time.
const messages = {
    ore: {
        2: "Qui va un numero intero o un orario, come 18 o 18:30.",
        3: "Numero fuori intervallo: va da -2147483648 a 2147483647.",
    },
    minuti: {
        2: "Qui va un numero intero di minuti, come 30.",
        3: "Numero fuori intervallo: va da -2147483648 a 2147483647.",
        4: "Le ore contengono già i minuti: lascia vuoto questo campo, o scrivi solo l'ora nel campo Ore.",
    },
};
const waiting = {
    empty: "I risultati compaiono quando hai scritto i tre orari.",
    missing: "I risultati compaiono quando hai scritto anche ",
    wrong: "Correggi il campo segnato per vedere i risultati.",
};
const missing_times = ["l'ora d'inizio", "l'ora per dormire", "il tempo dei pasti"];
const kept_key = "tempo_libero.risposte";

function field(time, part) {
    return document.getElementById(`${time}-${part}`);
}

// The six fields in the core's order: each time's hours, then its minutes.
function fields() {
    return times.flatMap((time) => [field(time, "ore"), field(time, "minuti")]);
}

// Hands a text to the core, in one of its slots: a text of any length.
function put_text(core, slot, text) {
    const size = core.lengthBytesUTF8(text);
    core.stringToUTF8(text, core._tempo_text(slot, size), size + 1);
}

// Shows the field's message, if any, and marks the field while it does
// not read.
function show_field_state(input, state) {
    const message = document.getElementById(`${input.id}-errore`);
    const text = messages[input.id.endsWith("-ore") ? "ore" : "minuti"][state] || "";
    if (message.textContent !== text) {
        message.textContent = text;
    }
    if (text) {
        input.setAttribute("aria-invalid", "true");
        input.setAttribute("aria-describedby", message.id);
    } else {
        input.removeAttribute("aria-invalid");
        input.removeAttribute("aria-describedby");
    }
}

function show_picture(core, figures) {
    const picture = document.getElementById("grafico");
    picture.hidden = figures.length === 0;
    if (picture.hidden) {
        return;
    }
    const study = core._tempo_picture_length(0);
    const creativity = core._tempo_picture_length(1);
    const whole = study + creativity;
    const width = 300;
    const study_width = whole > 0 ? (width * study) / whole : 0;
    const creativity_width = whole > 0 ? width - study_width : 0;
    document.getElementById("barra-studio").setAttribute("width", study_width);
    const creativity_bar = document.getElementById("barra-creativita");
    creativity_bar.setAttribute("x", study_width);
    creativity_bar.setAttribute("width", creativity_width);
    document.getElementById("grafico-testo").textContent =
        whole > 0
            ? `La barra divisa: a sinistra passioni/studio, ${figures[1]}; a destra creatività, ${figures[2]}.`
            : "Non resta tempo libero da dividere: la barra è vuota.";
}

// The three lines are written in one step, and only when they change, so
// that a screen reader hears each new set of figures once.
function show_lines(figures) {
    const results = document.getElementById("risultati");
    const lines = figures.map((figure, line) => `${labels[line]}: ${figure}`).join("\n");
    if (results.textContent === lines) {
        return;
    }
    const written = document.createDocumentFragment();
    figures.forEach((figure, line) => {
        const value = document.createElement("span");
        value.className = "cifra";
        value.textContent = figure;
        written.append(`${line > 0 ? "\n" : ""}${labels[line]}: `, value);
    });
    results.replaceChildren(written);
}

// What the results wait for, when there are none: a field to correct, or
// the times not written yet.
function show_waiting(states, figures) {
    const note = document.getElementById("in-attesa");
    note.hidden = figures.length > 0;
    let text = waiting.wrong;
    if (!states.some((state) => state > 1)) {
        const missing = missing_times.filter((_, time) => states[2 * time] + states[2 * time + 1] === 0);
        text =
            missing.length === times.length || missing.length === 0
                ? waiting.empty
                : `${waiting.missing}${missing.join(" e ")}.`;
    }
    if (note.textContent !== text) {
        note.textContent = text;
    }
}

function holiday() {
    return document.querySelector('input[name="festivo"]:checked').value;
}

function set_holiday(day) {
    document.querySelector(`input[name="festivo"][value="${day}"]`).checked = true;
}

function show_start_question() {
    const question = document.getElementById("inizio-domanda");
    question.textContent = holiday() === "1" ? question.dataset.festivo : question.dataset.feriale;
}

// The core writes each time as digits, a sign and a colon, which an
// address carries as they are.
function keep_address(core) {
    const parts = [];
    times.forEach((time, number) => {
        const value = core.UTF8ToString(core._tempo_address_value(number));
        if (value.length > 0) {
            parts.push(`${time}=${value}`);
        }
    });
    parts.push(`festivo=${holiday()}`);
    try {
        history.replaceState(null, "", `?${parts.join("&")}`);
    } catch {
        // Some browsers keep the address of a page opened from disk fixed.
    }
}

// The answers stay on this device only; where the browser keeps nothing,
// the page works as without them.
function keep_answers() {
    try {
        const answers = { campi: fields().map((input) => input.value), festivo: holiday() };
        localStorage.setItem(kept_key, JSON.stringify(answers));
    } catch {
        // No storage here.
    }
}

function forget_answers() {
    try {
        localStorage.removeItem(kept_key);
    } catch {
        // No storage here.
    }
}

function take_kept_answers() {
    let answers = null;
    try {
        answers = JSON.parse(localStorage.getItem(kept_key));
    } catch {
        return;
    }
    if (answers === null || typeof answers !== "object") {
        return;
    }
    if (Array.isArray(answers.campi)) {
        fields().forEach((input, slot) => {
            const text = answers.campi[slot];
            input.value = typeof text === "string" ? text : "";
        });
    }
    if (answers.festivo === "1" || answers.festivo === "2") {
        set_holiday(answers.festivo);
    }
}

// Answers in the address win; with none there, the kept ones come back.
function take_answers(core) {
    const address = new URLSearchParams(location.search);
    if (times.every((time) => address.get(time) === null)) {
        take_kept_answers();
    }
    for (const time of times) {
        const value = address.get(time);
        if (value === null) {
            continue;
        }
        put_text(core, 0, value);
        const read = core.UTF8ToString(core._tempo_address_time(0));
        if (read.length > 0) {
            const [hours, minutes] = read.split("\n");
            field(time, "ore").value = hours;
            field(time, "minuti").value = minutes;
        } else {
            // Shown as it came, so that its field says what is wrong.
            field(time, "ore").value = value;
            field(time, "minuti").value = "";
        }
    }
    const day = address.get("festivo");
    if (day === "1" || day === "2") {
        set_holiday(day);
    }
}

function show_all(core) {
    const inputs = fields();
    inputs.forEach((input, slot) => put_text(core, slot, input.value));
    const states = inputs.map((input, slot) => core._tempo_field_state(slot));
    inputs.forEach((input, slot) => show_field_state(input, states[slot]));
    show_start_question();
    document.getElementById("dormire-giorno-dopo").hidden = core._tempo_next_day() !== 1;
    const text = core.UTF8ToString(core._tempo_figures());
    const figures = text.split("\n").filter((line) => line.length > 0);
    show_lines(figures);
    show_waiting(states, figures);
    show_picture(core, figures);
}

function answered(core) {
    show_all(core);
    keep_address(core);
    keep_answers();
}

// The device's clock, as a person reads it: the minutes in two digits.
function write_now(core) {
    const now = new Date();
    field("inizio", "ore").value = String(now.getHours());
    field("inizio", "minuti").value = String(now.getMinutes()).padStart(2, "0");
    answered(core);
}

function start_again(core) {
    fields().forEach((input) => {
        input.value = "";
    });
    set_holiday("2");
    forget_answers();
    show_all(core);
    keep_address(core);
}

// Where the core cannot run, the page says so instead of waiting.
addEventListener("tempo_core_failed", () => {
    document.getElementById("in-attesa").textContent =
        "Questo browser non riesce a fare i conti della pagina: aprila con un browser aggiornato.";
    document.getElementById("resoconto").removeAttribute("aria-busy");
});

// The core starts at once, so the figures are written in the page's own
// start, before it is first drawn.
create_tempo_core().then((core) => {
    take_answers(core);
    show_all(core);
    document.getElementById("resoconto").removeAttribute("aria-busy");
    const form = document.getElementById("domande");
    form.addEventListener("input", () => answered(core));
    form.addEventListener("submit", (event) => event.preventDefault());
    document.getElementById("adesso").addEventListener("click", () => write_now(core));
    document.getElementById("ricomincia").addEventListener("click", () => start_again(core));
});

// Once visited, the page opens with no network, and can go on a phone's
// home screen. A page opened from disk can have neither, and needs neither.
// Both wait for the page to be shown, each in a task of its own, to leave
// the page's start to the figures.
if (location.protocol !== "file:") {
    window.addEventListener("load", () => {
        const manifest = document.createElement("link");
        manifest.rel = "manifest";
        manifest.href = "manifest.webmanifest";
        document.head.append(manifest);
        if ("serviceWorker" in navigator) {
            setTimeout(() => navigator.serviceWorker.register("sw.js").catch(() => {}));
        }
    });
}
