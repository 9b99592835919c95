#!/bin/sh
# Compiler launcher of the header check: each unit is compiled for its
# verdict only (-fsyntax-only: no code generated, the dependency file still
# written), then the object file that the build waits for is left empty, so
# that a header is checked again only when it or what it includes changes.
#   syntax_only.sh <compiler> <arguments...> -o <object> ...
out=""
prev=""
for arg; do
  if [ "$prev" = "-o" ]; then out=$arg; fi
  prev=$arg
done
"$@" -fsyntax-only || exit $?
[ -n "$out" ] && : >"$out"
