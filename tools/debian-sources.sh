# Debian's source packages for the cross builds (tools/build-windows.sh, tools/build-browser.sh),
# fetched through an apt configuration of the build folder's own: the system's apt sources and
# lists are not touched. Sourced, not run; the caller sets, before it calls anything here:
#   deps   the build's folder for third-party code (the sources land in $deps/src/<source>)
#   prefix where the build installs what it compiled of them
#   log    the build's log file
#   say, fail   the caller's messages (fail ends the build)

# apt with the folder's own lists and cache and only the deb-src twins of the system's Debian
# entries.
debian_apt_opts() {
    local apt_dir="$deps/apt"
    apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
              -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Dir::Etc::Preferences=/dev/null
              -o Dir::Etc::PreferencesParts="$apt_dir/preferences.d" -o APT::Sandbox::User="$(id -un)")
}

private_apt() {
    local apt_dir="$deps/apt"
    debian_apt_opts
    [[ -d "$apt_dir/lists" ]] && return
    local system=/etc/apt/sources.list.d/debian.sources
    [[ -f "$system" ]] || fail "$system is missing; it names the mirror the sources come from"
    mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d,preferences.d}
    sed 's/^Types: deb$/Types: deb-src/' "$system" > "$apt_dir/sources.list.d/debian-src.sources"
    apt-get "${apt_opts[@]}" -qq update >> "$log" 2>&1 || { rm -rf "$apt_dir/lists"; fail "apt-get update failed"; }
}

# Unpacks Debian's source package into $deps/src/<source>: the version the Linux build uses
# (the installed package's, named second), or else the newest of that source the mirror still has.
fetch_source() {
    local source=$1 dev=$2 version
    [[ -f "$deps/src/$source/.unpacked" ]] && return
    private_apt
    mkdir -p "$deps/src/download"
    local wanted; wanted="$(dpkg-query -W -f='${Version}' "$dev")"
    local candidates; candidates="$(apt-cache "${apt_opts[@]}" showsrc "$source" | awk '/^Version:/ {print $2}' | sort -ruV)"
    for version in "$wanted" $candidates; do
        if (cd "$deps/src/download" && apt-get "${apt_opts[@]}" -qq source --download-only "$source=$version") >> "$log" 2>&1; then
            rm -rf "$deps/src/$source"
            dpkg-source -x "$deps/src/download/${source}_${version#*:}.dsc" "$deps/src/$source" >> "$log" 2>&1 \
                || fail "cannot unpack $source $version"
            echo "$source $version (Linux build: $wanted)" > "$deps/src/$source/.unpacked"
            say "$source $version from Debian's sources (the Linux build has $wanted)"
            return
        fi
    done
    fail "no source package of $source could be fetched"
}

# The version fetch_source unpacked, as its marker file records it.
source_version() { sed -n "s/^$1 \([^ ]*\).*/\1/p" "$deps/src/$1/.unpacked"; }

# A deps folder copied from another checkout names that checkout's prefix in its pkg-config
# files, and the build would then take the system's libraries instead: they are made to name
# $prefix, the caller's.
own_pkgconfig_files() {
    local pc
    for pc in "$prefix"/lib/pkgconfig/*.pc; do
        [[ -f $pc ]] && sed -i -E "s#/[^ =]*/deps/prefix([/ ]|\$)#$prefix\\1#g" "$pc"
    done
    return 0
}
