#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and run on Debian 12, from a fresh machine or an existing checkout.
#   ./dev.sh run [NAME...]     build and start Tramello
#   ./dev.sh test [--sanitize|--tsan] build and run every test (--sanitize: with ASan and UBSan;
#                              --tsan: the model's tests with ThreadSanitizer)
#   ./dev.sh format [--check]  format the sources with clang-format (--check: only report differences)
#   ./dev.sh fuzz [SECONDS]    build the fuzzing harnesses with clang, run every seed, then fuzz each
#                              harness for SECONDS (60 by default)
#   ./dev.sh bench             build and run the benchmarks
#   ./dev.sh bench-peers       the parser and tramello-cli parse against another parser (node), side by side
#   ./dev.sh screenshots [LANG] build and save pictures of the window in docs/screenshots
#   ./dev.sh package [--check] build the Debian packages build/tramello_*.deb (the window) and
#                              build/tramello-cli_*.deb (the command line alone); --check: then check
#                              them with lintian, the desktop entry and AppStream validators and more
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build pkg-config libicu-dev libpcre2-dev libsqlite3-dev qt6-base-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n qt6-tools-dev qt6-tools-dev-tools
          ffmpeg libbenchmark-dev dpkg-dev file clang-format scdoc
          lintian desktop-file-utils appstream appstream-util
          fusefat dosfstools clang libclang-rt-14-dev)

# install_missing [PACKAGE...]: the packages given, or all of the list above.
install_missing() {
    local wanted=("$@") missing=()
    ((${#wanted[@]} > 0)) || wanted=("${packages[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure DIR [CMAKE OPTION...]: once, then only when CMake itself asks for it.
configure() {
    local dir=$1
    shift
    [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "$@"
}

# JOBS=N limits the parallel compile and test jobs (all cores by default).
jobs=${JOBS:-$(nproc)}
command=${1:-}
shift || true
case "$command" in
run)
    install_missing
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
    cmake --build build --target tramello -j "$jobs"
    exec build/app/tramello "$@"
    ;;
test)
    install_missing
    if [ "${1:-}" = --tsan ]; then
        # The model runs its recompute, adding and probing on several threads.
        configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DTRAMELLO_WERROR=ON -DTRAMELLO_TSAN=ON \
            -DTRAMELLO_BUILD_BENCHMARKS=OFF
        model_tests=(tst_modelfiles tst_modelprobing tst_modelrename tst_modeltemplates tst_modelwatch tst_modeljournal tst_modelcompanions tst_modelrecompute tst_modelprobecache)
        cmake --build build-tsan -j "$jobs" --target "${model_tests[@]}"
        export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp"
        ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R "^($(IFS='|'; echo "${model_tests[*]}"))\$"
        exit
    fi
    if [ "${1:-}" = --sanitize ]; then
        configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRAMELLO_WERROR=ON -DTRAMELLO_SANITIZE=ON \
            -DTRAMELLO_BUILD_BENCHMARKS=OFF
        dir=build-sanitize
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    else
        configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
        dir=build
    fi
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    ;;
bench)
    install_missing
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
    cmake --build build --target tramello-bench -j "$jobs"
    exec build/bench/tramello-bench "$@"
    ;;
fuzz)
    install_missing
    seconds=${1:-60}
    configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON \
        -DTRAMELLO_FUZZ=ON -DBUILD_TESTING=OFF -DTRAMELLO_BUILD_BENCHMARKS=OFF
    cmake --build build-fuzz -j "$jobs" --target fuzzers
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    mkdir -p build-fuzz/artifacts
    for seeds in fuzz/corpus/*/; do
        name=$(basename "$seeds")
        harness=build-fuzz/fuzz/fuzz_$name
        # Every seed first, as a regression test: a crash found once is kept there as a seed.
        "$harness" -runs=0 "$seeds"
        # New inputs go to a corpus of the build's own; the seeds in the tree stay as they are.
        mkdir -p "build-fuzz/corpus/$name"
        echo "Fuzzing $name for $seconds s"
        "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/artifacts/$name-" "build-fuzz/corpus/$name" "$seeds" 2>&1 \
            | grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
    done
    ;;
bench-peers)
    install_missing
    # Any node with its npm will do (a newer one from elsewhere too); Debian's otherwise.
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        install_missing nodejs npm
    fi
    [ -d bench/peers/node_modules/video-name-parser ] ||
        (cd bench/peers && npm ci --no-audit --no-fund --loglevel=error)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
    cmake --build build --target tramello-bench -j "$jobs"
    exec node bench/peers/compare.mjs build/bench/tramello-bench "$@"
    ;;
package)
    install_missing
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
    # CPack with Ninja only installs: the two programs and their manual pages are built first.
    cmake --build build --target tramello tramello-cli manpages -j "$jobs"
    rm -f build/tramello_*.deb build/tramello-cli_*.deb
    (cd build && cpack -G DEB)
    if [ "${1:-}" = --check ]; then
        packaging/check-packages.sh build .
    fi
    ;;
format)
    install_missing
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null || find core app cli tests bench tools -name '*.cpp' -o -name '*.h')
    if [ "${1:-}" = --check ]; then
        clang-format --dry-run -Werror "${sources[@]}"
    else
        clang-format -i "${sources[@]}"
    fi
    ;;
screenshots)
    install_missing
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELLO_WERROR=ON
    cmake --build build --target tramello-screenshots -j "$jobs"
    QT_QPA_PLATFORM=offscreen exec build/tramello-screenshots docs/screenshots "$@"
    ;;
*)
    sed -n '2,12p' "$0" >&2
    exit 2
    ;;
esac
