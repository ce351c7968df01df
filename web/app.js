// The page's script carries texts between the fields and the program's core
// (create_tempo_core, written just before it): the core reads every answer
// and the calendar, and writes every figure.
"use strict";

const times = ["inizio", "dormire", "pasti"];
const labels = ["Tempo libero", "Tempo passioni/studio", "Tempo creatività"];
// The core's field states.
const state = { empty: 0, read: 1, unfinished: 2, refused: 3, out_of_range: 4, too_long: 5 };
const clock_messages = {
    [state.refused]: "Scrivi un orario, come 18:30 o 1830.",
    [state.out_of_range]: "Un orario va da 0:00 a 24:00.",
};
const messages = [
    clock_messages,
    clock_messages,
    {
        [state.refused]: "Scrivi i minuti, come 45, oppure ore e minuti, come 1:15.",
        [state.out_of_range]: "I minuti vanno da 0 a 59: scrivi 1:15, o 75 per un'ora e un quarto.",
        [state.too_long]: "I pasti durano al massimo 24 ore.",
    },
];
// The core's outcomes.
const outcome = { waiting: 0, figures: 1, meals_exceed: 2, nothing_left: 3 };
const waiting = {
    empty: "I risultati compaiono quando hai scritto i tre orari.",
    missing: "I risultati compaiono quando hai scritto anche ",
    wrong: "Correggi il campo segnato per vedere i risultati.",
};
const missing_times = ["l'ora d'inizio", "l'ora per dormire", "il tempo dei pasti"];
const cannot_run_text = "Questo browser non riesce a far funzionare la pagina: prova con uno più recente.";
const kept_key = "tempo_libero.risposte";
const kept_version = 2;
// A fixed "now" for the page, a local date and time (2027-03-29T20:00),
// kept for the tab's session: how a test, or a person trying the page,
// sees another day.
const clock_key = "tempo_libero.orologio";
// What a screen reader hears waits for the typing to pause.
const announce_delay = 1000;
// The diary's text, which the core reads and writes, and its messages.
const diary_key = "tempo_libero.diario";
const diary_slot = 4;
const diary_texts = {
    partly: "Una parte del diario salvato non si legge: i giorni che si leggono sono stati tenuti.",
    unreadable: "Il diario salvato su questo dispositivo non si legge: non è stato cambiato.",
    missing: "Questo browser non permette di tenere il diario: i giorni non restano dopo che chiudi la pagina.",
    full: "Lo spazio del browser è pieno: il diario non si può salvare.",
    ask: "Il diario non terrà più i giorni, e quelli già tenuti saranno dimenticati. Vuoi continuare?",
    off: "Diario spento: i giorni tenuti sono stati dimenticati.",
    on: "Diario acceso: da oggi i giorni vengono tenuti.",
    not_a_diary: "Questo file non è un diario di Tempo libero: il diario non è cambiato.",
    import_off: "Il diario è spento: accendilo per importare.",
};

function element(id) {
    return document.getElementById(id);
}

function field(time) {
    return element(times[time]);
}

// Hands a text to the core, in one of its slots: a text of any length.
function put_text(core, slot, text) {
    const size = core.lengthBytesUTF8(text);
    core.stringToUTF8(text, core._tempo_text(slot, size), size + 1);
}

function set_text(node, text) {
    if (node.textContent !== text) {
        node.textContent = text;
    }
}

function page_now() {
    try {
        const fixed = sessionStorage.getItem(clock_key);
        if (fixed) {
            const date = new Date(fixed);
            if (!Number.isNaN(date.getTime())) {
                return date;
            }
        }
    } catch {
        // No storage here: the device's clock.
    }
    return new Date();
}

function page_day(core) {
    const now = page_now();
    return core._tempo_day(now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours());
}

// The day, read when first needed: a link that gives the holiday answer
// shows its figures without it, and reading the clock's storage costs the
// page's start.
function known_day(core) {
    if (page.day === 0) {
        page.day = page_day(core);
    }
    return page.day;
}

// What the page shows and keeps between its events.
const page = {
    // The page's day, YYYYMMDD; 0 until first needed.
    day: 0,
    // The holiday answer the person gave today, or null to follow the
    // calendar.
    holiday_choice: null,
    // A field whose unfinished text is to be judged as it stands: left,
    // or Enter pressed in it.
    judged: [false, false, false],
    results: "",
    announced: "",
    pending: { note: "", figures: "" },
    announce_timer: 0,
    next_day: false,
    // A stored text that is no diary stays as it is until the person
    // imports or turns the switch.
    diary_locked: false,
    // The diary is read after the first figures; nothing is kept before.
    diary_loaded: false,
    week_drawn: false,
    told: [],
};

function holiday() {
    return document.querySelector('input[name="festivo"]:checked').value;
}

function set_holiday(day) {
    document.querySelector(`input[name="festivo"][value="${day}"]`).checked = true;
}

function show_start_question() {
    const question = element("inizio-domanda");
    set_text(question, holiday() === "1" ? question.dataset.festivo : question.dataset.feriale);
}

function show_holiday(core) {
    set_holiday(page.holiday_choice ?? String(core._tempo_holiday(known_day(core))));
    show_start_question();
}

// The field's reading beside it when it is not what was typed, and its
// message once its text can no longer become an answer, or is judged.
function show_field(core, time, field_state) {
    const input = field(time);
    const reading = field_state === state.read ? core.UTF8ToString(core._tempo_field_reading(time)) : "";
    set_text(element(`${times[time]}-lettura`), reading && reading !== input.value.trim() ? `= ${reading}` : "");
    // An unfinished text left as it stands is told what it is as it stands.
    const unfinished = field_state === state.unfinished;
    const calm = unfinished && document.activeElement === input && !page.judged[time];
    const told = unfinished ? core._tempo_field_left_state(time) : field_state;
    const message = calm ? "" : messages[time][told] || "";
    set_text(element(`${times[time]}-errore`), message);
    if (message) {
        input.setAttribute("aria-invalid", "true");
    } else {
        input.removeAttribute("aria-invalid");
    }
    return message !== "";
}

function show_picture(core, shown) {
    const picture = element("grafico");
    picture.hidden = !shown;
    if (!shown) {
        return;
    }
    const study = core._tempo_picture_length(0);
    const creativity = core._tempo_picture_length(1);
    const whole = study + creativity;
    const width = 300;
    const study_width = whole > 0 ? (width * study) / whole : 0;
    element("barra-studio").setAttribute("width", study_width);
    const creativity_bar = element("barra-creativita");
    creativity_bar.setAttribute("x", study_width);
    creativity_bar.setAttribute("width", whole > 0 ? width - study_width : 0);
}

function line(label, figure, spoken) {
    const row = document.createElement("p");
    row.className = "riga";
    const shown = document.createElement("span");
    shown.className = "cifra";
    shown.setAttribute("aria-hidden", "true");
    shown.textContent = figure;
    const heard = document.createElement("span");
    heard.className = "nascosto";
    heard.textContent = spoken;
    row.append(`${label}: `, shown, heard);
    return row;
}

function sentence(text) {
    const row = document.createElement("p");
    row.className = "riga";
    row.textContent = text;
    return row;
}

// The results, written in one step and only when they change; what a
// screen reader is to hear of them comes back, empty while there are none.
function show_results(core, result) {
    const lines = core.UTF8ToString(core._tempo_figures()).split("\n");
    let rows = [];
    let heard = "";
    if (result === outcome.figures) {
        rows = labels.map((label, at) => line(label, lines[at], lines[at + 3]));
        heard = labels.map((label, at) => `${label}: ${lines[at + 3]}.`).join(" ");
    } else if (result === outcome.meals_exceed) {
        heard = `Non resta tempo libero: i pasti superano di ${lines[0]} il tempo fino a quando vai a dormire.`;
        rows = [sentence(heard)];
    } else if (result === outcome.nothing_left) {
        heard = "Non resta tempo libero: i pasti prendono tutto il tempo fino a quando vai a dormire.";
        rows = [sentence(heard)];
    }
    const key = `${result}\n${lines.join("\n")}`;
    if (key !== page.results) {
        page.results = key;
        element("risultati").replaceChildren(...rows);
        show_picture(core, result === outcome.figures);
    }
    return heard;
}

// What the results wait for, when there are none: a field to correct, or
// the times not written yet.
function show_waiting(states, any_message, result) {
    const note = element("in-attesa");
    note.hidden = result !== outcome.waiting;
    let text = waiting.wrong;
    if (!any_message) {
        const missing = missing_times.filter((_, time) => states[time] === state.empty);
        text =
            missing.length === times.length || missing.length === 0
                ? waiting.empty
                : `${waiting.missing}${missing.join(" e ")}.`;
    }
    set_text(note, text);
}

// One announcement for each new set of figures, once typing pauses or a
// field is left; the next-day note goes with it.
function announce_later(now) {
    clearTimeout(page.announce_timer);
    if (now) {
        announce();
    } else {
        page.announce_timer = setTimeout(announce, announce_delay);
    }
}

function announce() {
    const { note, figures } = page.pending;
    page.pending = { note: "", figures: page.pending.figures };
    const text = [note, figures === page.announced ? "" : figures].filter((part) => part).join(" ");
    page.announced = figures;
    if (text) {
        set_text(element("annuncio"), text);
    }
}

function say(text) {
    clearTimeout(page.announce_timer);
    element("annuncio").textContent = text;
}

function show_next_day(core) {
    const next_day = core._tempo_next_day() === 1;
    const note = element("dormire-giorno-dopo");
    set_text(note, next_day ? "il giorno dopo" : "");
    note.hidden = !next_day;
    if (next_day !== page.next_day) {
        page.next_day = next_day;
        page.pending.note = next_day ? "Vai a dormire il giorno dopo." : "Vai a dormire lo stesso giorno.";
    }
}

// While a field's text can still become an answer, the figures stay as
// they were: typing 19:45 passes through 19: on the way.
function show_all(core, announce_now = false) {
    times.forEach((_, time) => put_text(core, time, field(time).value));
    const states = times.map((_, time) => core._tempo_field_state(time));
    const any_message = states.map((field_state, time) => show_field(core, time, field_state)).some(Boolean);
    show_start_question();
    if (states.some((field_state) => field_state === state.unfinished) && !any_message) {
        return;
    }
    show_next_day(core);
    const result = core._tempo_outcome();
    const heard = show_results(core, result);
    keep_today(core);
    show_waiting(states, any_message, result);
    if (heard) {
        page.pending.figures = heard;
    }
    if (heard || page.pending.note) {
        announce_later(announce_now);
    }
}

function keep_answers(core) {
    try {
        const kept = { versione: kept_version, giorno: known_day(core), festivo: page.holiday_choice };
        times.forEach((time, at) => {
            kept[time] = field(at).value;
        });
        localStorage.setItem(kept_key, JSON.stringify(kept));
    } catch {
        // No storage here: the page works as without it.
    }
}

function forget_answers() {
    try {
        localStorage.removeItem(kept_key);
    } catch {
        // No storage here.
    }
}

function read_kept() {
    try {
        const kept = JSON.parse(localStorage.getItem(kept_key));
        return kept !== null && typeof kept === "object" ? kept : null;
    } catch {
        return null;
    }
}

// A time as the address writes it, put in its field as the field reads it;
// one that does not read is shown as it came, so that its field says why.
function take_address_time(core, time, value) {
    put_text(core, 3, value);
    const text = core.UTF8ToString(core._tempo_address_field(time));
    field(time).value = text || value;
}

function take_kept(core) {
    const kept = read_kept();
    if (kept === null) {
        return;
    }
    if (kept.versione !== kept_version) {
        return;
    }
    const today = kept.giorno === known_day(core);
    times.forEach((time, at) => {
        if ((today || at > 0) && typeof kept[time] === "string") {
            field(at).value = kept[time];
        }
    });
    if (today && (kept.festivo === "1" || kept.festivo === "2")) {
        page.holiday_choice = kept.festivo;
    }
}

// A link's answers are put in the fields once and kept; the address is
// then the page's own again, so that a bookmark opens the kept answers.
function take_link(core) {
    const address = new URLSearchParams(location.search);
    if (times.every((time) => address.get(time) === null)) {
        return false;
    }
    times.forEach((time, at) => {
        const value = address.get(time);
        field(at).value = "";
        if (value !== null) {
            take_address_time(core, at, value);
        }
    });
    const day = address.get("festivo");
    if (day === "1" || day === "2") {
        page.holiday_choice = day;
    }
    return true;
}

function clean_address() {
    try {
        history.replaceState(null, "", location.pathname);
    } catch {
        // Some browsers keep the address of a page opened from disk fixed.
    }
}

// A new day starts with no start time, the day's holiday answer, and the
// bedtime and meals of the evening before.
function start_new_day_if_due(core) {
    const today = page_day(core);
    const known = page.day;
    page.day = today;
    if (known === 0 || today === known) {
        return;
    }
    page.holiday_choice = null;
    field(0).value = "";
    show_holiday(core);
    show_all(core);
    keep_answers(core);
    show_week(core);
}

function link_of_answers(core) {
    const parts = [];
    times.forEach((time, at) => {
        const value = core.UTF8ToString(core._tempo_address_value(at));
        if (value) {
            parts.push(`${time}=${value}`);
        }
    });
    parts.push(`festivo=${holiday()}`);
    return `${location.href.split(/[?#]/)[0]}?${parts.join("&")}`;
}

function show_link(link) {
    element("condividi-riga").hidden = false;
    const box = element("condividi-link");
    box.value = link;
    box.focus();
    box.select();
}

// The system's share sheet where there is one; else the link copied; else
// the link shown, to copy by hand.
function share(core) {
    const link = link_of_answers(core);
    set_text(element("condividi-messaggio"), "");
    element("condividi-riga").hidden = true;
    if (typeof navigator.share === "function") {
        navigator.share({ title: document.title, url: link }).catch((refused) => {
            if (refused.name !== "AbortError") {
                show_link(link);
            }
        });
    } else if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
        navigator.clipboard.writeText(link).then(
            () => set_text(element("condividi-messaggio"), "Link copiato"),
            () => show_link(link),
        );
    } else {
        show_link(link);
    }
}

function answered(core, input) {
    const time = times.indexOf(input.id);
    if (time >= 0) {
        page.judged[time] = false;
    }
    show_all(core);
    keep_answers(core);
}

function write_now(core) {
    const now = page_now();
    field(0).value = core.UTF8ToString(core._tempo_clock_text(now.getHours(), now.getMinutes()));
    answered(core, field(0));
}

function start_again(core) {
    times.forEach((_, time) => {
        field(time).value = "";
    });
    page.judged = [false, false, false];
    page.holiday_choice = null;
    page.pending = { note: "", figures: "" };
    forget_answers();
    show_holiday(core);
    element("condividi-riga").hidden = true;
    set_text(element("condividi-messaggio"), "");
    show_all(core);
    page.announced = "";
    say("Risposte cancellate");
}

// The figures and the field being answered in view together, above a
// phone's keyboard: the page moves as far as the field allows.
function keep_results_in_view(input) {
    const view = window.visualViewport;
    const top = view ? view.offsetTop : 0;
    const bottom = top + (view ? view.height : window.innerHeight);
    const figures = element("risultati");
    const results = (figures.hasChildNodes() ? figures : element("resoconto")).getBoundingClientRect();
    const answer = input.getBoundingClientRect();
    if (results.bottom > bottom && answer.top > top) {
        window.scrollBy(0, Math.min(results.bottom - bottom, answer.top - top));
    } else if (results.top < top && answer.bottom < bottom) {
        window.scrollBy(0, -Math.min(top - results.top, bottom - answer.bottom));
    }
}

// After the browser's own scroll to the field, and again once a phone's
// keyboard has taken its room.
function keep_results_in_view_soon(input) {
    keep_results_in_view(input);
    requestAnimationFrame(() => keep_results_in_view(input));
}

function listen(core) {
    const form = element("domande");
    form.addEventListener("input", (event) => {
        if (event.target.name === "festivo") {
            page.holiday_choice = holiday();
        }
        answered(core, event.target);
    });
    form.addEventListener("submit", (event) => event.preventDefault());
    form.addEventListener("keydown", (event) => {
        const time = times.indexOf(event.target.id);
        if (event.key === "Enter" && time >= 0) {
            page.judged[time] = true;
            show_all(core, true);
        }
    });
    form.addEventListener("focusout", (event) => {
        const time = times.indexOf(event.target.id);
        if (time >= 0) {
            page.judged[time] = true;
            show_all(core, true);
        }
    });
    form.addEventListener("focusin", (event) => {
        if (times.includes(event.target.id)) {
            keep_results_in_view_soon(event.target);
        }
    });
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", () => {
            if (times.includes(document.activeElement.id)) {
                keep_results_in_view(document.activeElement);
            }
        });
    }
    element("adesso").addEventListener("click", () => write_now(core));
    element("ricomincia").addEventListener("click", () => start_again(core));
    element("condividi").addEventListener("click", () => share(core));
    element("diario-tieni").addEventListener("change", (event) => switch_diary(core, event.target));
    element("diario-esporta").addEventListener("click", () => export_diary(core));
    element("diario-importa").addEventListener("change", (event) => import_diary(core, event.target));
    // A page left open overnight starts the new day when it is seen again.
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "visible") {
            start_new_day_if_due(core);
        }
    });
    window.addEventListener("pageshow", () => start_new_day_if_due(core));
}

// A message of the diary; one about the storage is said once a visit.
function tell(text, once) {
    if (once && page.told.includes(text)) {
        return;
    }
    page.told.push(text);
    element("diario-messaggio").textContent = text;
}

function days_text(days) {
    return `${days} ${days === 1 ? "giorno" : "giorni"}.`;
}

function load_diary(core) {
    let text = null;
    try {
        text = localStorage.getItem(diary_key);
    } catch {
        tell(diary_texts.missing, true);
    }
    if (text !== null) {
        put_text(core, diary_slot, text);
        const reading = core._tempo_diary_load();
        page.diary_locked = reading === 2;
        if (reading) {
            tell(reading === 1 ? diary_texts.partly : diary_texts.unreadable, true);
        }
    }
    element("diario-tieni").checked = core._tempo_diary_keeping() === 1;
    page.diary_loaded = true;
}

function save_diary(core) {
    if (page.diary_locked) {
        return;
    }
    try {
        localStorage.setItem(diary_key, core.UTF8ToString(core._tempo_diary_storage()));
    } catch (refused) {
        tell(/quota/i.test(refused.name) ? diary_texts.full : diary_texts.missing, true);
    }
}

// Seven columns of bars and seven rows of the table, oldest first, each
// day's six lines of the core's: its label, three figures, two heights.
function show_week(core) {
    const lines = core.UTF8ToString(core._tempo_diary_week(known_day(core))).split("\n");
    const columns = [];
    const rows = [];
    for (let at = 0; at < 42; at += 6) {
        const column = document.createElement("div");
        const bar = document.createElement("div");
        const label = document.createElement("span");
        label.textContent = lines[at];
        column.append(bar, label);
        if (lines[at + 1]) {
            ["studio", "creativita"].forEach((share, part) => {
                const piece = document.createElement("div");
                piece.className = share;
                piece.style.height = lines[at + 4 + part];
                bar.append(piece);
            });
        } else {
            column.className = "vuoto";
        }
        columns.push(column);
        const row = document.createElement("tr");
        lines.slice(at, at + 4).forEach((cell) => {
            row.insertCell().textContent = cell;
        });
        rows.push(row);
    }
    element("settimana-barre").replaceChildren(...columns);
    element("settimana-righe").replaceChildren(...rows);
    ["totale", "media", "confronto"].forEach((name, at) => set_text(element(`settimana-${name}`), lines[42 + at]));
    page.week_drawn = true;
}

// Today's entry, when the results show one; saved and drawn when it
// changed, or when the diary did.
function keep_today(core, changed) {
    if (!page.diary_loaded) {
        return;
    }
    if (core._tempo_diary_keep(known_day(core), Number(holiday())) || changed) {
        save_diary(core);
        if (page.week_drawn) {
            show_week(core);
        }
    }
}

function switch_diary(core, box) {
    if (!box.checked && !confirm(diary_texts.ask)) {
        box.checked = true;
        return;
    }
    core._tempo_diary_switch(box.checked ? 1 : 0);
    page.diary_locked = false;
    tell(box.checked ? diary_texts.on : diary_texts.off);
    keep_today(core, true);
}

function export_diary(core) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([core.UTF8ToString(core._tempo_diary_csv())], { type: "text/csv" }));
    link.download = "tempo-libero-diario.csv";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    element("diario-importa").value = "";
    tell(`Diario esportato: ${days_text(core._tempo_diary_days())}`);
}

function import_diary(core, input) {
    const file = input.files[0];
    input.value = "";
    if (!file) {
        return;
    }
    if (!element("diario-tieni").checked) {
        tell(diary_texts.import_off);
        return;
    }
    // The file's own bytes: the core reads the encodings spreadsheets save.
    file.arrayBuffer().then((buffer) => {
        const bytes = new Uint8Array(buffer);
        core.put_bytes(bytes, core._tempo_text(diary_slot, bytes.length));
        const taken = core._tempo_diary_import(known_day(core));
        tell(core.UTF8ToString(core._tempo_diary_message()));
        if (!taken) {
            return;
        }
        page.diary_locked = false;
        save_diary(core);
        show_week(core);
    }, () => tell(diary_texts.not_a_diary));
}

// The figures first: the diary, and a link's answers kept and the
// address cleaned, follow in a task of their own, so that the page's
// start is short.
function start(core) {
    const linked = take_link(core);
    if (!linked) {
        take_kept(core);
    }
    show_holiday(core);
    show_all(core);
    page.announced = page.pending.figures;
    page.pending = { note: "", figures: page.pending.figures };
    clearTimeout(page.announce_timer);
    element("resoconto").removeAttribute("aria-busy");
    listen(core);
    setTimeout(() => {
        if (linked) {
            clean_address();
            keep_answers(core);
        }
        load_diary(core);
        keep_today(core);
        show_week(core);
    });
}

// Where the core cannot run, or the page lacks what it needs, the page
// says so instead of waiting.
function cannot_run() {
    const note = element("in-attesa");
    note.hidden = false;
    note.textContent = cannot_run_text;
    element("resoconto").removeAttribute("aria-busy");
}

// The core starts at once, so the figures are written in the page's own
// start, before it is first drawn.
if (
    typeof WebAssembly !== "object" ||
    typeof create_tempo_core !== "function" ||
    typeof Element.prototype.replaceChildren !== "function"
) {
    cannot_run();
} else {
    try {
        create_tempo_core().then((core) => {
            try {
                start(core);
            } catch {
                cannot_run();
            }
        }, cannot_run);
    } catch {
        cannot_run();
    }
}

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
            // Asked for a new worker at each visit, as WebKit does not by
            // itself when the page is opened again.
            setTimeout(() =>
                navigator.serviceWorker
                    .register("sw.js")
                    .then((registration) => registration.update())
                    .catch(() => {}),
            );
        }
    });
}
