#!/usr/bin/env bash
# The built program started where there is no display: with DISPLAY unset, and with DISPLAY naming a
# display no X server answers at. Each time it says so on standard error, with how to start it, before
# Qt's own words for it, names its log once, and ends unsuccessfully.
# Usage: velmarin_no_display.sh PROGRAM
set -u
program=$1
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for folder in home config data cache runtime; do
    mkdir -p "$profile/$folder"
done
chmod 700 "$profile/runtime"
export HOME="$profile/home" XDG_CONFIG_HOME="$profile/config" XDG_DATA_HOME="$profile/data" \
    XDG_CACHE_HOME="$profile/cache" XDG_RUNTIME_DIR="$profile/runtime" LANG=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# A display number no server listens at on this machine.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
failed=0
for display in "" ":$number"; do
    if [ -z "$display" ]; then
        said=$(env -u DISPLAY timeout 60 "$program" 2>&1 >/dev/null)
    else
        said=$(DISPLAY="$display" timeout 60 "$program" 2>&1 >/dev/null)
    fi
    status=$?
    case_name="DISPLAY=${display:-(unset)}"
    own=$(printf '%s\n' "$said" | grep -n "There is no display to show the window on" | head -n 1 | cut -d: -f1)
    qt=$(printf '%s\n' "$said" | grep -n "Reinstalling the application may fix this problem" | head -n 1 | cut -d: -f1)
    notes=$(printf '%s\n' "$said" | grep -c "more in the log file")
    if [ -z "$own" ] || ! printf '%s\n' "$said" | grep -q "xvfb-run"; then
        echo "no_display: $case_name: the program does not say there is no display and how to start it"
        failed=1
    elif [ -n "$qt" ] && [ "$own" -gt "$qt" ]; then
        echo "no_display: $case_name: its own words come after Qt's"
        failed=1
    fi
    if [ "$notes" -ne 1 ]; then
        echo "no_display: $case_name: the log is named $notes times"
        failed=1
    fi
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        echo "no_display: $case_name: it ended with $status"
        failed=1
    fi
    echo "no_display: $case_name, exit $status:"
    printf '%s\n' "$said" | sed 's/^/    /'
done
exit $failed
