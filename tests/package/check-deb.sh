#!/usr/bin/env bash
# Builds the .deb from a finished build folder and checks what a user would
# get from it: the exact file list (nothing from the tests), the control
# fields, that the viewer's RUNPATH leads to the packaged recorder libraries,
# the icon sizes, and that the desktop file and metainfo name what is shipped
# and pass the freedesktop validators.
#   check-deb.sh <build dir> <work dir> <project version> <private lib dir>
# <private lib dir> is the recorder library folder below the prefix, e.g.
# lib/krv31q.
set -euo pipefail

build=$1 work=$2 version=$3 libdir=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps readelf desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing (packages: cmake dpkg-dev binutils desktop-file-utils appstream)" >&2
    exit 1
  fi
done

rm -rf "$work"
mkdir -p "$work/out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi
deb=$work/out/krv31q-viewer_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  ls -l "$work/out" >&2
  echo "FAIL: no $deb" >&2
  exit 1
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == krv31q-viewer ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', project is $version"
depends=$(field Depends)
echo "Depends: $depends"
# Split on commas; each entry is "name" or "name (op version)".
mapfile -t dep_names < <(tr ',' '\n' <<<"$depends" | sed -E 's/^ +//; s/[ (].*//')
for needed in fonts-ipafont-gothic libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  printf '%s\n' "${dep_names[@]}" | grep -qx "$needed" || fail "Depends lacks $needed"
done

# Exactly these files and no others: a test library or executable that
# gained an install rule would show up here.
expected=$(
  {
    echo "usr/bin/krv31q-viewer"
    echo "usr/$libdir/libKRV31Q.so"
    echo "usr/$libdir/libftd2xx.so"
    for size in 16 32 48 64 128 256; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/krv31q-viewer.png"
    done
    echo "usr/share/applications/krv31q-viewer.desktop"
    echo "usr/share/metainfo/krv31q-viewer.metainfo.xml"
  } | sort
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
if [[ $actual != "$expected" ]]; then
  fail "package file list differs from the expected one"
  diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /' >&2 || true
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

# The viewer opens libKRV31Q.so and libftd2xx.so by bare name, so the loader
# searches the viewer's RUNPATH in order; the first entry holding the library
# must be the packaged folder. RUNPATH (not RPATH) lets LD_LIBRARY_PATH win.
viewer=$root/usr/bin/krv31q-viewer
dynamic=$(readelf -d "$viewer")
if grep -q '(RPATH)' <<<"$dynamic"; then
  fail "viewer has an RPATH tag, which LD_LIBRARY_PATH cannot override"
fi
runpath=$(sed -nE 's/.*\(RUNPATH\).*\[(.*)\]/\1/p' <<<"$dynamic")
echo "RUNPATH: $runpath"
[[ -n $runpath ]] || fail "viewer has no RUNPATH"
for lib in libKRV31Q.so libftd2xx.so; do
  found=""
  IFS=: read -ra entries <<<"$runpath"
  for entry in "${entries[@]}"; do
    # Absolute entries point into the live system, not the unpacked tree.
    [[ $entry == '$ORIGIN'* ]] || continue
    dir=${entry/\$ORIGIN/$root/usr/bin}
    if [[ -f $dir/$lib ]]; then
      found=$(realpath "$dir")
      break
    fi
  done
  if [[ $found != "$(realpath "$root/usr/$libdir")" ]]; then
    fail "RUNPATH does not lead to the packaged $lib (found in '${found:-nowhere}')"
  fi
done

# Theme lookups trust the folder name for the icon size.
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/krv31q-viewer.png
  [[ -f $png ]] || continue
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [[ $signature == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  # IHDR width and height: big-endian 32-bit at offsets 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4), ($5*16777216 + $6*65536 + $7*256 + $8) }')
  [[ $width == "$size" && $height == "$size" ]] || fail "$png is ${width}x${height}"
done

desktop=$root/usr/share/applications/krv31q-viewer.desktop
metainfo=$root/usr/share/metainfo/krv31q-viewer.metainfo.xml
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop file"
  key() { sed -nE "s/^$1=//p" "$desktop"; }
  exec_line=$(key Exec)
  [[ -x $root/usr/bin/${exec_line%% *} ]] || fail "Exec=$exec_line names no packaged program"
  [[ -f $root/usr/share/icons/hicolor/48x48/apps/$(key Icon).png ]] || fail "Icon=$(key Icon) names no packaged icon"
  [[ $(key Categories) == "Development;Engineering;Electronics;" ]] || fail "Categories=$(key Categories)"
fi
if [[ -f $metainfo ]]; then
  # The ID is the desktop file's name, which the viewer declares at run
  # time; the project has no domain of its own for a reverse-DNS ID.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
    fail "appstreamcli rejects the metainfo"
  grep -q '<launchable type="desktop-id">krv31q-viewer.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch krv31q-viewer.desktop"
  # Releases are listed newest first; the newest must be this version.
  newest=$(grep -oE '<release [^>]*version="[^"]+"' "$metainfo" | head -n1 | sed -E 's/.*version="([^"]+)"/\1/')
  [[ $newest == "$version" ]] || fail "newest metainfo release is '$newest', project is $version"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed: $deb"
