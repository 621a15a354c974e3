#!/usr/bin/env bash
# Rule files must not include SDL, the platform layer or a screen header.
root=${1:-.}
cd "$root/src" || exit 1
bad=0
for f in $(ls base/*.{cpp,h} data/*.{cpp,h} world/*.{cpp,h} trade/*.{cpp,h} travel/*.{cpp,h} combat/*.{cpp,h} \
               missions/*.{cpp,h} persistence/*.{cpp,h} actions/*.{cpp,h} shell/*.{cpp,h} engine/*.{cpp,h} 2>/dev/null); do
    case "$f" in *_screen.* | *_ui.*) continue ;; esac
    if grep -nE '^\s*#\s*include\s*[<"](SDL|platform/|[^">]*_(screen|ui)\.h)' "$f"; then
        echo "rule file includes a platform or screen header: $f"
        bad=1
    fi
done
exit $bad
