# Shared start of the benchmark scripts that run one Scriblet build on a
# private display. Source it from the checkout's top folder.
# bench_setup: builds the Release program unless SCRIBLET names a built one,
# starts the private display (scripts/e2e-lib.sh) with that program, and
# gives the run a home of its own.
source scripts/e2e-lib.sh
bench_setup() {
  if [ -z "${SCRIBLET:-}" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-bench --target scriblet >/dev/null
  fi
  e2e_setup "${SCRIBLET:-build-bench/scriblet}"
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=keyfile
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
}
