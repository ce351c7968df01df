#!/usr/bin/env bash
# The real program against broken standard streams and unfinished input, one
# row at a time, each under a time limit. A row passes when the program ends
# in time with status 1 (or is ended by SIGPIPE), says why on standard error
# in one line wherever it still can, and prints no result line.
set -u

program=$1
limit=10
sample_answers=(2 18 30 23 0 1 15)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=$scratch/out
err=$scratch/err

passed=0
failed=0

pass()
{
    passed=$((passed + 1))
    echo "ok   $1"
}

fail()
{
    failed=$((failed + 1))
    echo "FAIL $1: $2"
    echo "     status $status; standard output:"
    sed 's/^/       /' "$out"
    echo "     standard error:"
    sed 's/^/       /' "$err"
}

# The first n answers of the sample dialogue, one per line.
answers()
{
    local n=$1 i
    for ((i = 0; i < n; ++i)); do
        printf '%s\n' "${sample_answers[i]}"
    done
}

# Runs the program on the streams the call is redirected to, leaving its
# status in $status; $out and $err start empty.
run()
{
    : >"$out"
    : >"$err"
    timeout "$limit" "$program"
    status=$?
}

# The row's verdict: status 1, exactly the one expected line on standard
# error (none when it cannot be written), no results on standard output.
expect_failure()
{
    local name=$1 message=$2
    if ((status == 124)); then
        fail "$name" "still running after $limit s"
    elif ((status != 1)); then
        fail "$name" "exit status $status instead of 1"
    elif ! cmp -s "$err" <(if [[ -n $message ]]; then printf '%s\n' "$message"; fi); then
        fail "$name" "standard error is not: $message"
    elif grep -q '^Tempo ' "$out"; then
        fail "$name" "result lines printed"
    else
        pass "$name"
    fi
}

read_failure='tempo_libero: errore di lettura dello standard input'
write_failure='tempo_libero: errore di scrittura sullo standard output'
ended_early="tempo_libero: input terminato prima dell'ultima risposta"

run <&- >"$out" 2>"$err"
expect_failure 'standard input closed' "$read_failure: descrittore di file non valido"

run <"$scratch" >"$out" 2>"$err"
expect_failure 'standard input a directory' "$read_failure: e' una directory"

if [[ ! -w /dev/full ]]; then
    echo "skip standard output on /dev/full: the device is missing"
else
    run < <(answers 7) >/dev/full 2>"$err"
    expect_failure 'standard output on /dev/full' "$write_failure: spazio esaurito sul dispositivo"

    run < <(answers 7) >/dev/full 2>/dev/full
    expect_failure 'standard output and error on /dev/full' ''
fi

run < <(answers 7) >&- 2>"$err"
expect_failure 'standard output closed' "$write_failure: descrittore di file non valido"

for ((given = 0; given < ${#sample_answers[@]}; ++given)); do
    run < <(answers "$given") >"$out" 2>"$err"
    expect_failure "input ended after $given of ${#sample_answers[@]} answers" "$ended_early"
done

run < <(answers 3) >"$out" 2>&-
expect_failure 'input ended, standard error closed' ''

# The whole sample, against which the rows above are failures.
run < <(answers 7) >"$out" 2>"$err"
if ((status == 0)) && grep -q "^Tempo creativita': 1h 6m$" "$out" && [[ ! -s $err ]]; then
    pass 'all seven answers'
else
    fail 'all seven answers' 'no clean success'
fi

# The program's standard output is a pipe whose reader takes the first
# question and goes away before the answers are typed; with SIGPIPE
# ignored too, the write fails with EPIPE instead of ending the program.
reader_gone()
{
    local name=$1 ignore_sigpipe=$2
    rm -f "$scratch/in" "$scratch/pipe"
    mkfifo "$scratch/in" "$scratch/pipe"
    : >"$err"
    if ((ignore_sigpipe)); then
        (
            trap '' PIPE
            exec timeout "$limit" "$program" <"$scratch/in" >"$scratch/pipe" 2>"$err"
        ) &
    else
        timeout "$limit" "$program" <"$scratch/in" >"$scratch/pipe" 2>"$err" &
    fi
    local child=$!
    exec 3>"$scratch/in"
    head -n 1 <"$scratch/pipe" >"$out"
    # The program may already be gone: the answers then find no reader.
    (
        trap '' PIPE
        answers 7 >&3
    ) 2>/dev/null
    exec 3>&-
    wait "$child"
    status=$?
    # A shell started with SIGPIPE ignored cannot restore it: then the
    # default row fails like the other one.
    if ((!ignore_sigpipe && status == 128 + 13)) && [[ ! -s $err ]] &&
        ! grep -q '^Tempo ' "$out"; then
        pass "$name"
    else
        expect_failure "$name" "$write_failure: pipe interrotta"
    fi
}

reader_gone 'standard output a pipe closed by its reader' 0
reader_gone 'standard output a pipe closed by its reader, SIGPIPE ignored' 1

echo "io_failures: $passed passed, $failed failed"
((failed == 0))
