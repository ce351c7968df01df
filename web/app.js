// The page's script carries texts between the fields and the program's core
// (tempo_core.js): the core reads every answer and writes every figure.
"use strict";

const times = ["inizio", "dormire", "pasti"];
const labels = ["Tempo libero", "Tempo passioni/studio", "Tempo creatività"];
// By the core's field states: 2 is not a number, 3 is outside 32 bits.
const messages = {
    2: "Qui va un numero intero, come 18 o 30.",
    3: "Numero fuori intervallo: va da -2147483648 a 2147483647.",
};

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

function put_fields(core) {
    fields().forEach((input, slot) => put_text(core, slot, input.value));
}

function show_field_state(core, input, slot) {
    const state = core._tempo_field_state(slot);
    const message = document.getElementById(`${input.id}-errore`);
    if (state in messages) {
        message.textContent = messages[state];
        input.setAttribute("aria-invalid", "true");
        input.setAttribute("aria-describedby", message.id);
    } else {
        message.textContent = "";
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

function show_figures(core) {
    const text = core.UTF8ToString(core._tempo_figures());
    const figures = text.split("\n").filter((line) => line.length > 0);
    document.getElementById("risultati").textContent = figures
        .map((figure, line) => `${labels[line]}: ${figure}`)
        .join("\n");
    document.getElementById("in-attesa").hidden = figures.length > 0;
    show_picture(core, figures);
}

function holiday() {
    return document.querySelector('input[name="festivo"]:checked').value;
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

function take_address(core) {
    const address = new URLSearchParams(location.search);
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
        document.querySelector(`input[name="festivo"][value="${day}"]`).checked = true;
    }
}

function show_all(core) {
    put_fields(core);
    fields().forEach((input, slot) => show_field_state(core, input, slot));
    show_start_question();
    show_figures(core);
}

create_tempo_core().then((core) => {
    take_address(core);
    show_all(core);
    document.getElementById("resoconto").removeAttribute("aria-busy");
    const form = document.getElementById("domande");
    form.addEventListener("input", () => {
        show_all(core);
        keep_address(core);
    });
    form.addEventListener("submit", (event) => event.preventDefault());
});

// Once visited, the page opens with no network, and can go on a phone's
// home screen. A page opened from disk can have neither, and needs neither.
if (location.protocol !== "file:") {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
    }
}
