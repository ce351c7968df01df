// The page's script carries texts between the fields and the program's core
// (create_tempo_core, written just before it): the core reads every answer
// and the calendar, and writes every figure.
"use strict";

const times = ["inizio", "dormire", "pasti"];
const labels = ["Tempo libero", "Tempo passioni/studio", "Tempo creatività"];
// The core's numbers, named as in core_binding.hpp, time_entry.hpp and
// diary.hpp, to which page_test.py holds them.
const entry_state = { empty: 0, read: 1, unfinished: 2, not_a_time: 3, out_of_range: 4, too_long: 5 };
const day_outcome = { waiting: 0, figures: 1, meals_exceed: 2, nothing_left: 3, no_evening: 4 };
const text_slot = { start: 0, bedtime: 1, meals: 2, address: 3, diary: 4 };
const picture_share = { study: 0, creativity: 1 };
const storage_reading = { whole: 0, partly: 1, not_a_diary: 2 };
const field_slots = [text_slot.start, text_slot.bedtime, text_slot.meals];
// The hints are typed on a phone's decimal keypad, which has no colon.
const clock_messages = {
    [entry_state.not_a_time]: "Scrivi un orario, come 18.30 o 1830.",
    [entry_state.out_of_range]: "Un orario va da 0:00 a 24:00.",
};
const messages = [
    clock_messages,
    clock_messages,
    {
        [entry_state.not_a_time]: "Scrivi i minuti, come 45, oppure ore e minuti, come 1.15.",
        [entry_state.out_of_range]: "I minuti vanno da 0 a 59: scrivi 1.15, o 75 per un'ora e un quarto.",
        [entry_state.too_long]: "I pasti durano al massimo 24 ore.",
    },
];
const waiting = {
    empty: "I risultati compaiono quando hai scritto le tre risposte.",
    missing: "I risultati compaiono quando hai scritto anche ",
    typing: "I risultati compaiono quando hai finito di scrivere ",
    wrong: "Correggi il campo segnato per vedere i risultati.",
};
const missing_times = ["l'ora d'inizio", "l'ora per dormire", "il tempo dei pasti"];
const no_time_texts = {
    [day_outcome.nothing_left]: "Non resta tempo libero: i pasti prendono tutto il tempo fino a quando vai a dormire.",
    [day_outcome.no_evening]: "Non resta tempo libero: l'ora per dormire è la stessa dell'inizio.",
};
const cannot_run_text = "Questo browser non riesce a far funzionare la pagina: prova con uno più recente.";
const kept_key = "tempo_libero.risposte";
const kept_version = 2;
// A fixed "now" for the page, a local date and time (2027-03-29T20:00),
// kept for the tab's session: how a test, or a person trying the page,
// sees another day.
const clock_key = "tempo_libero.orologio";
// What a screen reader hears waits for the typing to pause, longer on an
// answer that more typing could still change.
const announce_delay = 1000;
const open_answer_delay = 3000;
// The diary's text, which the core reads and writes, and its messages.
const diary_key = "tempo_libero.diario";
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
function put_text(core, into, text) {
    const size = core.size_of(text);
    core.write_text(text, core._tempo_text(into, size), size + 1);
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
    // What the results say to a screen reader, and what it last heard of
    // them and of the bedtime's day.
    heard: "",
    announced: "",
    announced_next_day: false,
    // Whether bedtime falls on the next day; null unless both times read.
    next_day: null,
    announce_timer: 0,
    // The fields' texts kept on this device: each the last one that read,
    // or was empty, when the figures were announced.
    kept: ["", "", ""],
    // Their text as last written.
    kept_text: "",
    // A link's answers shown on a day the person answered, or before the
    // person's own are read: nothing is kept until the person keeps them.
    from_link: false,
    // The person's own holiday answer meanwhile.
    own_holiday: null,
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
    const reading = field_state === entry_state.read ? core.read_text(core._tempo_field_reading(field_slots[time])) : "";
    set_text(element(`${times[time]}-lettura`), reading && reading !== input.value.trim() ? `= ${reading}` : "");
    // An unfinished text left as it stands is told what it is as it stands.
    const unfinished = field_state === entry_state.unfinished;
    const calm = unfinished && document.activeElement === input && !page.judged[time];
    const told = unfinished ? core._tempo_field_left_state(field_slots[time]) : field_state;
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
    const study = core._tempo_picture_length(picture_share.study);
    element("barra-studio").setAttribute("width", study);
    const creativity_bar = element("barra-creativita");
    creativity_bar.setAttribute("x", study);
    creativity_bar.setAttribute("width", core._tempo_picture_length(picture_share.creativity));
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
// screen reader is to hear of them is kept, empty while there are none.
function show_results(core, result) {
    const text = core.read_text(core._tempo_figures());
    const figures = JSON.parse(text);
    let rows = [];
    let heard = no_time_texts[result] || "";
    if (result === day_outcome.figures) {
        rows = labels.map((label, at) => line(label, figures.shown[at], figures.spoken[at]));
        heard = labels.map((label, at) => `${label}: ${figures.spoken[at]}.`).join(" ");
    } else if (result === day_outcome.meals_exceed) {
        heard = `Non resta tempo libero: i pasti superano di ${figures.excess} il tempo fino a quando vai a dormire.`;
    }
    if (heard && result !== day_outcome.figures) {
        rows = [sentence(heard)];
    }
    page.heard = heard;
    const key = `${result}${text}`;
    if (key !== page.results) {
        page.results = key;
        element("risultati").replaceChildren(...rows);
        show_picture(core, result === day_outcome.figures);
    }
}

// What the results wait for, when there are none: a field to correct, one
// being typed, or the answers not written yet.
function show_waiting(states, any_message, result) {
    const note = element("in-attesa");
    note.hidden = result !== day_outcome.waiting;
    const typing = states.indexOf(entry_state.unfinished);
    let text = waiting.wrong;
    if (!any_message && typing >= 0) {
        text = `${waiting.typing}${missing_times[typing]}.`;
    } else if (!any_message) {
        const missing = missing_times.filter((_, time) => states[time] === entry_state.empty);
        text =
            missing.length === times.length || missing.length === 0
                ? waiting.empty
                : `${waiting.missing}${missing.join(" e ")}.`;
    }
    set_text(note, text);
}

function show_next_day(core, states) {
    const next_day = core._tempo_next_day() === 1;
    const note = element("dormire-giorno-dopo");
    set_text(note, next_day ? "il giorno dopo" : "");
    note.hidden = !next_day;
    page.next_day = states[0] === entry_state.read && states[1] === entry_state.read ? next_day : null;
}

// Everything the fields give, drawn at once; then what the field being
// typed in is on its way to: nothing while its text is unfinished ("18:"),
// the long wait while more typing could make another answer of it ("1"
// on the way to "18:30"), else the short one.
function show_all(core) {
    times.forEach((_, time) => put_text(core, field_slots[time], field(time).value));
    const states = times.map((_, time) => core._tempo_field_state(field_slots[time]));
    const any_message = states.map((field_state, time) => show_field(core, time, field_state)).some(Boolean);
    show_start_question();
    show_next_day(core, states);
    const result = core._tempo_outcome();
    show_results(core, result);
    show_waiting(states, any_message, result);
    const time = times.indexOf(document.activeElement.id);
    if (time < 0 || page.judged[time]) {
        return announce_delay;
    }
    if (states[time] === entry_state.unfinished) {
        return 0;
    }
    return core._tempo_field_can_go_on(field_slots[time]) === 1 ? open_answer_delay : announce_delay;
}

// The figures shown are heard, kept and written in the diary once typing
// pauses, or at once when a field is left or Enter pressed: a screen
// reader typing a key a second hears an answer once, as it was finished.
function answered(core, now) {
    clearTimeout(page.announce_timer);
    const delay = show_all(core);
    if (now) {
        settle(core);
    } else if (delay) {
        page.announce_timer = setTimeout(() => settle(core), delay);
    }
}

function settle(core) {
    clearTimeout(page.announce_timer);
    const parts = [];
    const next_day = page.next_day;
    if (next_day !== null && next_day !== page.announced_next_day) {
        parts.push(next_day ? "Vai a dormire il giorno dopo." : "Vai a dormire lo stesso giorno.");
        page.announced_next_day = next_day;
    }
    if (page.heard && page.heard !== page.announced) {
        parts.push(page.heard);
        page.announced = page.heard;
    }
    if (parts.length > 0) {
        set_text(element("annuncio"), parts.join(" "));
    }
    keep_answers(core);
    keep_today(core);
}

// Each field's last text that reads, or is empty; written only when it
// changed, so that a page being left writes nothing over another tab's.
function keep_answers(core) {
    if (page.from_link) {
        return;
    }
    times.forEach((_, time) => {
        const field_state = core._tempo_field_state(field_slots[time]);
        if (field_state === entry_state.read || field_state === entry_state.empty) {
            page.kept[time] = field(time).value;
        }
    });
    try {
        const kept = { versione: kept_version, giorno: known_day(core), festivo: page.holiday_choice };
        times.forEach((time, at) => {
            kept[time] = page.kept[at];
        });
        const text = JSON.stringify(kept);
        if (text !== page.kept_text) {
            localStorage.setItem(kept_key, text);
            page.kept_text = text;
        }
    } catch {
        // No storage here: the page works as without it.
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

// A time as the address writes it, as its field reads it; one that does
// not read is shown as it came, so that its field says why.
function address_time(core, time, value) {
    put_text(core, text_slot.address, value);
    return core.read_text(core._tempo_address_field(field_slots[time])) || value;
}

// The answers kept on this device: today's, or the bedtime and meals of
// an earlier day, put in the fields; beside them, kept to go back to, when
// a link's answers are there. True when the person answered today.
function take_kept(core, beside_link) {
    const kept = read_kept();
    if (kept === null || kept.versione !== kept_version) {
        return false;
    }
    const today = kept.giorno === known_day(core);
    times.forEach((time, at) => {
        if ((today || at > 0) && typeof kept[time] === "string") {
            page.kept[at] = kept[time];
            if (!beside_link) {
                field(at).value = kept[time];
            }
        }
    });
    const holiday_choice = today && (kept.festivo === "1" || kept.festivo === "2") ? kept.festivo : null;
    if (beside_link) {
        page.own_holiday = holiday_choice;
    } else {
        page.holiday_choice = holiday_choice;
    }
    return today && (holiday_choice !== null || page.kept.some((text) => text !== ""));
}

// The answers of the address, when it has any.
function link_in_address() {
    const address = new URLSearchParams(location.search);
    return times.some((time) => address.has(time)) ? address : null;
}

// A link's answers, put in the fields once; the address is then the
// page's own again, so that a bookmark opens the kept answers.
function take_link(core, address) {
    times.forEach((time, at) => {
        const value = address.get(time);
        field(at).value = value === null ? "" : address_time(core, at, value);
    });
    const day = address.get("festivo");
    if (day === "1" || day === "2") {
        page.holiday_choice = day;
    }
}

function clean_address() {
    try {
        history.replaceState(null, "", location.pathname);
    } catch {
        // Some browsers keep the address of a page opened from disk fixed.
    }
}

// The person keeps a link's answers as today's, or goes back to their own.
function end_link(core, keep) {
    page.from_link = false;
    element("da-link").hidden = true;
    if (!keep) {
        page.kept.forEach((text, time) => {
            field(time).value = text;
        });
        page.holiday_choice = page.own_holiday;
        show_holiday(core);
    }
    answered(core, true);
    if (keep) {
        say("Risposte del link tenute.");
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
    // A new day has no answers of the person's own for a link to take.
    page.from_link = false;
    element("da-link").hidden = true;
    page.holiday_choice = null;
    field(0).value = "";
    show_holiday(core);
    answered(core, true);
    show_week(core);
}

function link_of_answers(core) {
    const parts = [];
    times.forEach((time, at) => {
        const value = core.read_text(core._tempo_address_value(field_slots[at]));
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
// the link shown, to copy by hand. A page opened from disk has a link that
// opens it only here, and says so.
function share(core) {
    const link = link_of_answers(core);
    const message = element("condividi-messaggio");
    set_text(message, "");
    element("condividi-riga").hidden = true;
    if (location.protocol === "file:") {
        set_text(message, "Il link apre la pagina solo su questo dispositivo.");
        show_link(link);
    } else if (typeof navigator.share === "function") {
        navigator.share({ title: document.title, url: link }).catch(() => show_link(link));
    } else if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
        navigator.clipboard.writeText(link).then(
            () => set_text(message, "Link copiato"),
            () => show_link(link),
        );
    } else {
        show_link(link);
    }
}

function typed(core, input) {
    const time = times.indexOf(input.id);
    if (time >= 0) {
        page.judged[time] = false;
    }
    answered(core, time < 0);
}

function write_now(core) {
    const now = page_now();
    field(0).value = core.read_text(core._tempo_clock_text(now.getHours(), now.getMinutes()));
    typed(core, field(0));
}

// Today's answers and today's evening in the diary forgotten; the days
// before stay.
function start_again(core) {
    times.forEach((_, time) => {
        field(time).value = "";
    });
    page.judged = [false, false, false];
    page.holiday_choice = null;
    page.from_link = false;
    element("da-link").hidden = true;
    show_holiday(core);
    element("condividi-riga").hidden = true;
    set_text(element("condividi-messaggio"), "");
    answered(core, true);
    page.announced = "";
    page.announced_next_day = false;
    const forgotten = core._tempo_diary_forget(known_day(core)) === 1;
    if (forgotten) {
        save_diary(core);
        show_week(core);
    }
    say(forgotten ? "Risposte cancellate: la sera di oggi è tolta dal diario." : "Risposte cancellate");
}

function say(text) {
    clearTimeout(page.announce_timer);
    element("annuncio").textContent = text;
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
        typed(core, event.target);
    });
    form.addEventListener("submit", (event) => event.preventDefault());
    form.addEventListener("keydown", (event) => {
        const time = times.indexOf(event.target.id);
        if (event.key === "Enter" && time >= 0) {
            page.judged[time] = true;
            answered(core, true);
        }
    });
    form.addEventListener("focusout", (event) => {
        const time = times.indexOf(event.target.id);
        if (time >= 0) {
            page.judged[time] = true;
            answered(core, true);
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
    element("da-link-tieni").addEventListener("click", () => end_link(core, true));
    element("da-link-torna").addEventListener("click", () => end_link(core, false));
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
        put_text(core, text_slot.diary, text);
        const reading = core._tempo_diary_load();
        page.diary_locked = reading === storage_reading.not_a_diary;
        if (reading !== storage_reading.whole) {
            tell(reading === storage_reading.partly ? diary_texts.partly : diary_texts.unreadable, true);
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
        localStorage.setItem(diary_key, core.read_text(core._tempo_diary_storage()));
    } catch (refused) {
        tell(/quota/i.test(refused.name) ? diary_texts.full : diary_texts.missing, true);
    }
}

// Seven columns of bars, each with its day's free time, and seven rows of
// the table, oldest first, as the core writes them; with the diary off, a
// note of how to turn it on instead.
function show_week(core) {
    const week = JSON.parse(core.read_text(core._tempo_diary_week(known_day(core))));
    const columns = [];
    const rows = [];
    for (const day of week.days) {
        const column = document.createElement("div");
        const bar = document.createElement("div");
        const value = document.createElement("span");
        value.className = "barra-valore";
        value.textContent = day.figures[0];
        const label = document.createElement("span");
        label.textContent = day.label;
        column.append(bar, value, label);
        if (day.figures[0]) {
            ["studio", "creativita"].forEach((part, at) => {
                const piece = document.createElement("div");
                piece.className = part;
                piece.style.height = day.heights[at];
                bar.append(piece);
            });
        } else {
            column.className = "vuoto";
        }
        columns.push(column);
        const row = document.createElement("tr");
        [day.label, ...day.figures].forEach((cell) => {
            row.insertCell().textContent = cell;
        });
        rows.push(row);
    }
    element("settimana-barre").replaceChildren(...columns);
    element("settimana-righe").replaceChildren(...rows);
    Object.entries({ totale: week.total, media: week.average, confronto: week.comparison }).forEach(([name, text]) =>
        set_text(element(`settimana-${name}`), text),
    );
    const keeping = core._tempo_diary_keeping() === 1;
    element("settimana-giorni").hidden = !keeping;
    element("settimana-spenta").hidden = keeping;
    element("diario-esporta").hidden = !keeping;
    page.week_drawn = true;
}

// Today's entry, when the results show one; saved and drawn when it
// changed, or when the diary did. A link's answers not kept stay out.
function keep_today(core, changed) {
    if (!page.diary_loaded || page.from_link) {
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
    // The switch is saved even while a link's answers wait to be chosen.
    if (page.diary_loaded) {
        save_diary(core);
    }
    keep_today(core, false);
    show_week(core);
}

function export_diary(core) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([core.read_text(core._tempo_diary_csv())], { type: "text/csv" }));
    link.download = "tempo-libero-diario.csv";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    element("diario-importa").value = "";
    tell(`Diario esportato: ${days_text(core._tempo_diary_days())}`);
}

// Today's row of a file taken is today's answers, shown and kept at once.
function take_diary_today(core) {
    const day = known_day(core);
    const day_off = core._tempo_diary_day_off(day);
    if (day_off === 0) {
        return;
    }
    times.forEach((_, time) => {
        field(time).value = core.read_text(core._tempo_diary_answer(day, field_slots[time]));
    });
    page.holiday_choice = String(day_off);
    page.from_link = false;
    element("da-link").hidden = true;
    show_holiday(core);
    answered(core, true);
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
        core.put_bytes(bytes, core._tempo_text(text_slot.diary, bytes.length));
        const taken = core._tempo_diary_import(known_day(core));
        tell(core.read_text(core._tempo_diary_message()));
        if (!taken) {
            return;
        }
        page.diary_locked = false;
        save_diary(core);
        show_week(core);
        take_diary_today(core);
    }, () => tell(diary_texts.not_a_diary));
}

// The figures first: the diary, and with a link's answers the person's
// own and the address cleaned, follow in a task of their own, so that the
// page's start reads no storage it can do without. A link on a day the
// person answered shows its answers without keeping them, until the
// person chooses; until their own are read, a link's keep nothing.
function start(core) {
    const address = link_in_address();
    const linked = address !== null;
    if (linked) {
        take_link(core, address);
    } else {
        take_kept(core, false);
    }
    page.from_link = linked;
    show_holiday(core);
    show_all(core);
    page.announced = page.heard;
    page.announced_next_day = page.next_day ?? false;
    element("resoconto").removeAttribute("aria-busy");
    listen(core);
    setTimeout(() => {
        if (linked) {
            clean_address();
            page.from_link = take_kept(core, true);
            element("da-link").hidden = !page.from_link;
        }
        load_diary(core);
        if (linked && !page.from_link) {
            keep_answers(core);
            keep_today(core);
        }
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
