#!/usr/bin/env bash
# The built program started where there is no display: with DISPLAY unset, and with DISPLAY naming a
# display no X server answers at, with QT_QPA_PLATFORM unset and set to xcb. Each time it says so on
# standard error, with how to start it, names its log once and ends there with a plain failure status
# (1): Qt never gets to say its own words for it nor to abort the program.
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
for platform in "" xcb; do
    for display in "" ":$number"; do
        environment=(-u DISPLAY -u QT_QPA_PLATFORM)
        [ -n "$display" ] && environment+=("DISPLAY=$display")
        [ -n "$platform" ] && environment+=("QT_QPA_PLATFORM=$platform")
        said=$(env "${environment[@]}" timeout 60 "$program" 2>&1 >/dev/null)
        status=$?
        case_name="DISPLAY=${display:-(unset)} QT_QPA_PLATFORM=${platform:-(unset)}"
        notes=$(printf '%s\n' "$said" | grep -c "more in the log file")
        if ! printf '%s\n' "$said" | grep -q "There is no display to show the window on" \
            || ! printf '%s\n' "$said" | grep -q "xvfb-run"; then
            echo "no_display: $case_name: the program does not say there is no display and how to start it"
            failed=1
        fi
        if printf '%s\n' "$said" | grep -q -e "Reinstalling the application" -e "qt.qpa" -e "Aborted"; then
            echo "no_display: $case_name: Qt's own words for it follow the program's"
            failed=1
        fi
        if [ "$notes" -ne 1 ]; then
            echo "no_display: $case_name: the log is named $notes times"
            failed=1
        fi
        if [ "$status" -ne 1 ]; then
            echo "no_display: $case_name: it ended with $status instead of 1"
            failed=1
        fi
        echo "no_display: $case_name, exit $status:"
        printf '%s\n' "$said" | sed 's/^/    /'
    done
done
exit $failed
