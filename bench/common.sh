# shellcheck shell=bash disable=SC2034 # the variables are for the scripts
# Shared by the benchmark scripts: where things are and how they are built.
# Everything they make stays under build/.

# A failing command inside $(...) stops the script too.
shopt -s inherit_errexit

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$root/build/bench"
program="$root/build/release/tempo_libero"
mkdir -p "$work"

# The sample dialogue of the README, on a pipe: no terminal, so no pause.
sample_answers=$'2\n18\n30\n23\n0\n1\n15\n'
# Its last lines, as $(...) leaves them: the final line breaks dropped.
sample_results=$'Tempo libero: 3h 15m\nTempo passioni/studio: 2h 10m\nTempo creativita\': 1h 6m'

need()
{
    command -v "$1" >/dev/null || {
        echo "${0##*/}: needs $1 (Debian package $2)" >&2
        exit 2
    }
}

# The program as it ships: the release preset.
build_program()
{
    # Quiet when it works; the whole log when it does not.
    local log=$root/build/bench-build.log
    mkdir -p "$root/build"
    (cd "$root" && cmake --preset release && cmake --build --preset release -j2) >"$log" 2>&1 || {
        cat "$log" >&2
        exit 2
    }
}

# A helper of bench/, built as any plain C program is.
build_c()
{
    cc -O2 -o "$work/$1" "$root/bench/$1.c"
}

# A goal check prints its verdict and remembers a miss for the exit status.
# It must not run in a subshell, or the miss is lost.
missed=0
verdict()
{
    if awk -v value="$1" -v limit="$2" 'BEGIN { exit !(value <= limit) }'; then
        printf 'ok'
    else
        printf 'MISSED'
        missed=1
    fi
}

# The quotient of two numbers, to the given decimals.
ratio()
{
    awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { printf "%.*f", d, a / b }'
}
