#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then runs the tests again in the optimised tree, then the kit's tests and the fuzzers under
# clang's sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
jobs=$(nproc)

build="$root/build/test"
# The benchmarks are built (and kept compiling) in the release tree below, where they are run.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_SANITIZE=ON \
  -DQUIB_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)

# The optimised tree of the main job: the same suite, as the product is built.
release="$root/build/release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$release" -j "$jobs"
(cd "$release" && ctest --output-on-failure -j "$jobs" --timeout 300)

# The fuzzers: clang builds them in a tree of their own, with its sanitizers, and the tests of
# the packet kit, the code pages and the configuration run there too, since clang's checks
# see faults gcc's miss (pointer arithmetic past an array's start, for one).
fuzz_build="$root/build/fuzz"
cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQUIB_FUZZERS=ON -DQUIB_TESTS=ON -DQUIB_BENCHMARKS=OFF >/dev/null
clang_tested=(kit text config)
clang_targets=()
for folder in "${clang_tested[@]}"; do clang_targets+=("common_${folder}_tests"); done
cmake --build "$fuzz_build" -j "$jobs" --target fuzzers "${clang_targets[@]}"
for folder in "${clang_tested[@]}"; do
  echo "== common_${folder}_tests (clang)"
  "$fuzz_build/tests/common/$folder/common_${folder}_tests" --gtest_brief=1
done

# Each fuzzer runs a bounded number of inputs, for a bounded time, from its seed corpus
# (fuzz/<folder>/corpus/<name>/), as many at once as there are cores; each one's last line is
# printed afterwards, in the order of their paths. New inputs it finds stay in the build tree; a
# crash fails the run and leaves its input there as crash-*.
run_fuzzer() {
  local fuzzer=$1 name folder work
  name=$(basename "$fuzzer")
  folder=$(dirname "${fuzzer#"$fuzz_build/"}")
  work="$fuzz_build/corpus/$name"
  mkdir -p "$work"
  if "$fuzzer" -runs=30000 -max_total_time=20 -timeout=10 -artifact_prefix="$fuzz_build/$name-" \
      "$work" "$root/$folder/corpus/$name" >"$fuzz_build/$name.log" 2>&1; then
    echo ok >"$fuzz_build/$name.status"
  else
    echo failed >"$fuzz_build/$name.status"
  fi
}
export -f run_fuzzer
export root fuzz_build
fuzzers=$(find "$fuzz_build/fuzz" -type f -executable -name '*_fuzz' | sort)
rm -f "$fuzz_build"/*.status
printf '%s\n' $fuzzers | xargs -P "$jobs" -I{} bash -c 'run_fuzzer "$1"' _ {}
failed=0
for fuzzer in $fuzzers; do
  name=$(basename "$fuzzer")
  echo "== $name"
  tail -n 1 "$fuzz_build/$name.log"
  if [ "$(cat "$fuzz_build/$name.status" 2>/dev/null)" != ok ]; then
    echo "$name failed:"
    tail -n 40 "$fuzz_build/$name.log"
    failed=1
  fi
done
exit "$failed"
