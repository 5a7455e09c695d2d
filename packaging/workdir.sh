# shellcheck shell=sh disable=SC2034
# Sourced by the start scripts orvane and tessvik (POSIX sh).
#
# Both programs keep their settings in Tessvik.ini in the folder they run in, and the installed
# copy under /usr/share cannot be written. So each user gets a working folder of their own,
# seeded from the installation data on first start. A user's Tessvik.ini holds their model tables
# and window state: it is copied only when absent and never replaced; only codes it lacks are added.

# Sets TESSVIK_LIBDIR and TESSVIK_DATADIR from the script's own location, so that an installation
# unpacked under another root works the same, and TESSVIK_WORKDIR as the converter names the
# user's own folder: the rule for where it lies is the program's, not repeated here. Without one
# (no HOME) the converter says why and the start ends.
tessvik_locate() {
    _prefix=$(dirname "$(dirname "$(readlink -f "$1")")")
    TESSVIK_LIBDIR=$_prefix/lib/tessvik
    TESSVIK_DATADIR=$_prefix/share/tessvik
    TESSVIK_WORKDIR=$("$TESSVIK_LIBDIR/Tessvik" --user-folder) || return 1
}

# Copies $1 to $2 unless $2 exists, through a temporary name so that a half-copied file is never
# taken for the real one.
tessvik_copy_new() {
    [ -e "$2" ] && return 0
    cp "$1" "$2.new.$$" && chmod u+rw "$2.new.$$" && mv -n "$2.new.$$" "$2"
    _rc=$?
    rm -f "$2.new.$$"
    return $_rc
}

# Creates and seeds the working folder.
tessvik_prepare_workdir() {
    if ! mkdir -p "$TESSVIK_WORKDIR"; then
        echo "tessvik: cannot create the working folder $TESSVIK_WORKDIR" >&2
        return 1
    fi

    if [ ! -e "$TESSVIK_WORKDIR/Tessvik.ini" ]; then
        tessvik_copy_new "$TESSVIK_DATADIR/Tessvik.ini" "$TESSVIK_WORKDIR/Tessvik.ini" || return 1
        # First start: bring the example along, where its PDF can be written next to it.
        if [ -d "$TESSVIK_DATADIR/examples" ]; then
            mkdir -p "$TESSVIK_WORKDIR/examples"
            for _f in "$TESSVIK_DATADIR/examples"/*; do
                [ -f "$_f" ] && tessvik_copy_new "$_f" "$TESSVIK_WORKDIR/examples/${_f##*/}"
            done
            # ...and let the window offer it, ready for Browse. Only a file without a [main]
            # section gets one: a second [main] would make the file unreadable.
            _example=$TESSVIK_WORKDIR/examples/shinsei.zip
            _bom=$(printf '\357\273\277')
            if [ -f "$_example" ] \
                && ! grep -Eqi "^($_bom)?[[:space:]]*\[main\]" "$TESSVIK_WORKDIR/Tessvik.ini"; then
                printf '\r\n[main]\r\nfilename=%s\r\n\r\n' "$_example" >> "$TESSVIK_WORKDIR/Tessvik.ini"
            fi
        fi
    fi

    # A newer installation may bring codes (a new band, a new bureau, a new form title) that the
    # user's file lacks: they are added, without changing anything the user has. Whatever goes
    # wrong there is reported by the program and does not stop the start.
    if [ -x "$TESSVIK_LIBDIR/update-code-tables" ]; then
        "$TESSVIK_LIBDIR/update-code-tables" "$TESSVIK_DATADIR/Tessvik.ini" "$TESSVIK_WORKDIR/Tessvik.ini" || :
    fi

    # The municipality list is installation data: when the installation brings a different one
    # (a package update), it replaces the user's copy, which is kept once as JichitaiCode.txt.old.
    # A stamp of the list last brought in tells an update from the user's own edits.
    _src=$TESSVIK_DATADIR/JichitaiCode.txt
    _dst=$TESSVIK_WORKDIR/JichitaiCode.txt
    _stamp=$TESSVIK_WORKDIR/.JichitaiCode.txt.installed
    _sum=$(cksum < "$_src") || return 1
    if [ ! -e "$_dst" ]; then
        tessvik_copy_new "$_src" "$_dst" || return 1
        echo "$_sum" > "$_stamp"
    elif [ "$_sum" != "$(cat "$_stamp" 2>/dev/null)" ]; then
        if ! cmp -s "$_src" "$_dst"; then
            cp -p "$_dst" "$_dst.old" && cp "$_src" "$_dst.new.$$" && mv -f "$_dst.new.$$" "$_dst" \
                || return 1
        fi
        echo "$_sum" > "$_stamp"
    fi
    return 0
}
