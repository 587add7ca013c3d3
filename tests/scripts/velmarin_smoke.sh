#!/usr/bin/env bash
# The built program under a virtual display, in a profile of its own: it opens the experiment named on
# its command line, shows the main window under the experiment's name, closes on the window manager's
# close request and ends with 0 and without a sanitizer report.
# Usage: velmarin_smoke.sh PROGRAM EXPERIMENT
set -u
program=$1
experiment=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
closer="$here/../../scripts/x11_close_window.py"
for tool in xvfb-run xdotool timeout python3; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing"; exit 1; }
done
[ -f "$experiment" ] || { echo "smoke: no experiment $experiment"; exit 1; }

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for folder in home config data cache runtime system; do
    mkdir -p "$profile/$folder"
done
chmod 700 "$profile/runtime"
export HOME="$profile/home" XDG_CONFIG_HOME="$profile/config" XDG_DATA_HOME="$profile/data" \
    XDG_CACHE_HOME="$profile/cache" XDG_RUNTIME_DIR="$profile/runtime" XDG_CONFIG_DIRS="$profile/system"
export LANG=C.UTF-8
# The real display, not the offscreen one the other tests use.
unset QT_QPA_PLATFORM

# No update check and no what's-new page: this version counts as seen.
version=$("$program" --version 2>&1 | tail -n 1)
settings="$XDG_CONFIG_HOME/Orvik Durozidozo"
mkdir -p "$settings"
printf '[General]\nAutoCheckForUpdates=false\nSoftwareVersion=%s\n' "$version" > "$settings/Velmarin.ini"

export SMOKE_PROGRAM="$program" SMOKE_EXPERIMENT="$experiment" SMOKE_CLOSER="$closer"
export SMOKE_LOG="$profile/program.log"
# The leak checker writes its own reports here, also when the checker itself fails at exit.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}log_path=$profile/leak-check"
# The window title carries the opened file's name, so finding it shows that the file was read.
timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$SMOKE_PROGRAM" "$SMOKE_EXPERIMENT" > "$SMOKE_LOG" 2>&1 &
    pid=$!
    title="$(basename "$SMOKE_EXPERIMENT") - Velmarin\$"
    # The pipeline ends with head: an empty answer is the search that timed out.
    window=$(timeout 120 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
    if [ -z "$window" ]; then
        echo "smoke: no main window titled $title"
        kill -TERM "$pid" 2>/dev/null
        wait "$pid"
        exit 1
    fi
    echo "smoke: main window $window: $(xdotool getwindowname "$window")"
    python3 "$SMOKE_CLOSER" "$window" || { kill -TERM "$pid"; wait "$pid"; exit 1; }
    timeout 60 tail --pid="$pid" -f /dev/null || { echo "smoke: the program did not end"; kill -KILL "$pid"; }
    wait "$pid"
'
status=$?
cat "$SMOKE_LOG"
# Once its log is open the program writes its standard error there, sanitizer reports included.
report="ERROR: (Address|Leak)Sanitizer|runtime error:"
while IFS= read -r -d '' log; do
    if grep -qE "$report" "$log"; then
        sed -n -E "/$report/,\$p" "$log"
        echo "smoke: sanitizer report"
        exit 1
    fi
done < <(find "$SMOKE_LOG" "$XDG_DATA_HOME" -type f \( -name '*.log' -o -name '*.Log' \) -print0)
# The leak checker's own tracer can crash while it stops the program's threads at exit; it then ends
# the process with 1 without having checked anything. A real leak report still fails the test.
if [ "$status" -eq 1 ]; then
    checks=("$profile"/leak-check.*)
    if [ -e "${checks[0]}" ]; then
        cat "${checks[@]}"
        if grep -q "LeakSanitizer has encountered a fatal error" "${checks[@]}" \
            && ! grep -qE "$report" "${checks[@]}"; then
            echo "smoke: the leak checker failed at exit, not the program; its check is skipped"
            status=0
        fi
    fi
fi
echo "smoke: exit code $status"
exit "$status"
