# Shared by scripts/run, scripts/test and scripts/bench: install what is missing, configure, build.
# Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$ROOT/scripts/debian-packages.txt" | awk 'NF {print $1}')
    for pkg in $wanted; do
        # A node.js from another archive brings its own npm and conflicts with Debian's package.
        if [ "$pkg" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Jobs: all cores, but leave memory for the sanitizer builds on small machines.
build_jobs() {
    local cores mem_gb
    cores=$(nproc)
    mem_gb=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
    local by_mem=$(( mem_gb / 2 ))
    [ "$by_mem" -lt 1 ] && by_mem=1
    [ "$cores" -lt "$by_mem" ] && echo "$cores" || echo "$by_mem"
}

# The configuration scripts/test builds and runs. The benchmarks are left out: no test runs them, and
# the g++ check of CI compiles them.
test_configuration_args() {
    echo -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DVELMARIN_SANITIZE=address -DVELMARIN_BENCHMARKS=OFF
}

# The configuration of the programs (scripts/run), with the system's compiler; no tests, no benchmarks.
run_configuration_args() {
    echo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIN_SANITIZE=none -DVELMARIN_TESTS=OFF -DVELMARIN_BENCHMARKS=OFF
}

# Configures and builds; the CPU-seconds (user + system) the build took go to BUILD_DIR/build-cpu-s.
configure_and_build() {
    local build_dir="$1"; shift
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_NOHASHDIR=1
    cmake -S "$ROOT" -B "$build_dir" -G Ninja "$@"
    python3 "$ROOT/scripts/cpu_seconds.py" "$build_dir/build-cpu-s" cmake --build "$build_dir" -j "$(build_jobs)"
}

# Lines of the project's C++ sources and headers.
cpp_lines() {
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' \
        | (cd "$ROOT" && xargs -0 -r cat) | wc -l
}
