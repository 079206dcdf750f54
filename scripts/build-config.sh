# The configuration of the build the README's commands make (sourced by
# scripts/test.sh and scripts/run-example.sh, which share the folder build/):
# Release, compiled by clang, whose compilations take about half the time
# of GCC's on this code, in batches of sources (unity build).
suite_release=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
