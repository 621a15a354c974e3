#!/usr/bin/env bash
# The folders' layers, from the bottom: base (the log, files, the code page) under two ground floors
# that never include each other, platform (SDL) and data (the game's ground); the rule folders on
# data, without cycles among them; actions on the rules; on top the engine (never the platform or
# a screen) and the screens (shell/, main.cpp and every *_screen / *_ui file). Fails on an include
# that runs upwards or sideways across the ground floors, and on a cycle among the rule folders.
root=${1:-.}
cd "$root/src" || exit 1

rule_folders=" world trade travel combat missions persistence "

layer=
layer_of() {  # a path below src/ -> its layer, in $layer
    local path=$1 dir=${1%%/*}
    case "$path" in
        main.cpp | shell/*) layer=screens; return ;;
        platform/*) layer=platform; return ;;
        */*_screen.* | */*_ui.*) layer=screens; return ;;
    esac
    case "$dir" in
        base | data | actions | engine) layer=$dir ;;
        *) if [[ $rule_folders == *" $dir "* ]]; then layer=rule; else layer=other; fi ;;
    esac
}

allowed() {  # from-layer to-layer -> 0 when the include may go there
    case "$1:$2" in
        base:base) return 0 ;;
        platform:base | platform:platform) return 0 ;;
        data:base | data:data) return 0 ;;
        rule:base | rule:data | rule:rule) return 0 ;;
        actions:base | actions:data | actions:rule | actions:actions) return 0 ;;
        engine:base | engine:data | engine:rule | engine:actions | engine:engine) return 0 ;;
        screens:engine) return 1 ;;
        screens:*) return 0 ;;
    esac
    return 1
}

bad=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
# file:line:target for every quoted include of every source file.
while IFS=: read -r file line target; do
    [ -e "$target" ] || continue
    layer_of "$file"
    from=$layer
    layer_of "$target"
    to=$layer
    if ! allowed "$from" "$to"; then
        echo "$file:$line: includes $target ($from may not include $to)"
        bad=1
    fi
    if [ "$from" = rule ] && [ "$to" = rule ] && [ "${file%%/*}" != "${target%%/*}" ]; then
        echo "${file%%/*} ${target%%/*} $file:$line" >>"$edges"
    fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's|^\./||; s|^([^:]+):([0-9]+):.*"([^"]+)".*|\1:\2:\3|' | sort)

# A cycle among the rule folders: tsort names the folders of a loop.
if ! loop=$(cut -d' ' -f1,2 "$edges" | sort -u | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
    echo "the rule folders include each other in a loop:"
    echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: /  /'
    echo "  through the includes:"
    sed 's/^/    /' "$edges"
    bad=1
fi
exit $bad
