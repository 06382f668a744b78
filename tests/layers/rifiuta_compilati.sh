#!/usr/bin/env bash
# Builds a small tree with the project's table, its libraries named as the layers, holding the spellings
# of tests/layers/grafie in the rules (core/), and the engine (documents/) on the precompiled header of
# the core's forms: the check of what the compiler opened must refuse each, naming the object, the
# header and the layer, and nothing else; with them gone (their objects left behind in the build
# folder), it must pass.
#   rifiuta_compilati.sh <source folder>
set -euo pipefail
src=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/cmake" "$tree/core/forms" "$tree/documents" "$tree/sales" "$tree/platform"
cp "$src/cmake/layers.txt" "$tree/cmake/"
printf '#pragma once\n' >"$tree/sales/FatturazioneDDT.h"
printf '#pragma once\n' >"$tree/platform/Dataset.h"
cp "$src"/tests/layers/grafie/* "$tree/core/"
cp "$src/tests/layers/grafie/finestra.cpp" "$tree/core/forms/"
mv "$tree/core/sul_precompilato.cpp" "$tree/documents/"
cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(grafie LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core)
file(GLOB core core/*.cpp)
file(GLOB core_forms core/forms/*.cpp)
file(GLOB documents documents/*.cpp)
foreach(layer core core_forms documents)
  if(${layer})
    add_library(brenvolt_${layer} OBJECT ${${layer}})
    target_link_libraries(brenvolt_${layer} PRIVATE Qt6::Core)
  endif()
endforeach()
target_precompile_headers(brenvolt_core_forms PRIVATE <QtWidgets/QWidget>)
if(documents)
  target_precompile_headers(brenvolt_documents REUSE_FROM brenvolt_core_forms)
endif()
EOF
build() {
  cmake -S "$tree" -B "$tree/build" -G Ninja >/dev/null && cmake --build "$tree/build" >/dev/null
}
check() { bash "$src/scripts/check-layers-deps.sh" "$tree/build" "$tree"; }

build || { echo "the spellings do not compile"; exit 1; }
if out=$(check); then echo "$out"; echo "the check passes the spellings"; exit 1; fi
failed=0
for probe in bom commento digrafo a_capo per_hpp; do
  refusal="CMakeFiles/brenvolt_core.dir/core/$probe.cpp.o: opened sales/FatturazioneDDT.h (brenvolt_core does not stand on brenvolt_trade)"
  grep -qxF "$refusal" <<<"$out" || { echo "not refused: $refusal"; failed=1; }
done
grep -qxE 'CMakeFiles/brenvolt_core.dir/core/finestra.cpp.o: opened /.*/QtWidgets/QMessageBox \(brenvolt_core has no widgets\)(; [0-9]+ more after it)?' \
    <<<"$out" \
  || { echo "not refused: core/finestra.cpp opening Qt Widgets"; failed=1; }
grep -qxE 'CMakeFiles/brenvolt_documents.dir/documents/sul_precompilato.cpp.o: opened /.*/QtWidgets/QWidget \(brenvolt_documents has no widgets\)(; [0-9]+ more after it)?' \
    <<<"$out" \
  || { echo "not refused: documents/sul_precompilato.cpp on the precompiled header with Qt Widgets"; failed=1; }
[[ $failed == 0 ]] || { echo "$out"; exit 1; }
[[ $(grep -c . <<<"$out") == 7 ]] || { echo "$out"; echo "the check refuses more than the spellings"; exit 1; }

rm "$tree"/core/{bom,commento,digrafo,a_capo,per_hpp,finestra}.cpp "$tree/documents/sul_precompilato.cpp"
build || { echo "the tree without the spellings does not compile"; exit 1; }
out=$(check) || { echo "$out"; echo "the check refuses a tree that stays on its layers"; exit 1; }
