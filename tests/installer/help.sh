#!/usr/bin/env bash
# The help as shipped, under Wine: the installer puts Zanto.hlp and Zanto.chm beside the program
# and "Zanto-Hilfe" into the Start menu; "Hilfe", chosen from the installed program's menu with
# the pointer, opens the viewer on the installed help file, whose contents list every chapter
# and whose links lead to the chapters; the portable zip holds the same files; the uninstaller,
# run while the viewer still shows the help, removes them all and the program's folder.
#   help.sh SETUP_EXE PORTABLE_ZIP HELP_BUILD_DIR HELP_SOURCE
source "$(dirname "$0")/../harness/lib.sh"
begin library
setup=$1 portable=$2 built=$3 source_but=$4

inst="$(win_folder LOCALAPPDATA)/Programs/Zanto"
menu="$(win_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
help_files=(Zanto.hlp Zanto.chm)

# The chapter titles of the help's source, in Windows-1252 as the help files hold them.
chapters() { sed -n 's/^\\C{[^}]*} //p' "$source_but" | iconv -f UTF-8 -t CP1252; }

# same_files DIR WHAT: DIR holds the program files and both help files as built.
same_files() {
  local f
  for f in Zanty.exe Zanto.dll; do [ -f "$1/$f" ] || fail "$2: no $f"; done
  for f in "${help_files[@]}"; do
    cmp -s "$1/$f" "$built/$f" && pass "$2: $f as built" || fail "$2: $f missing or not as built"
  done
}

# chm_valid FILE: an HTML Help file (ITSF version 3) whose table of contents names every
# chapter and points at pages it holds.
chm_valid() {
  local out="$run/chm" title page
  check "Zanto.chm: ITSF header, version 3" "ITSF 3" \
    "$(head -c 4 "$1") $(od -An -tu4 -j4 -N4 "$1" | tr -d ' ')"
  rm -rf "$out"
  extract_chmLib "$1" "$out" >/dev/null || { fail "Zanto.chm cannot be unpacked"; return; }
  [ -f "$out/contents.hhc" ] || { fail "Zanto.chm has no table of contents"; return; }
  while IFS= read -r title; do
    page=$(LC_ALL=C grep -aF "VALUE=\"$title\"" "$out/contents.hhc" | LC_ALL=C sed -n 's/.*NAME="Local" VALUE="\([^"]*\)".*/\1/p')
    if [ -n "$page" ] && [ -f "$out/$page" ]; then
      pass "Zanto.chm lists \"$(echo "$title" | iconv -f CP1252 -t UTF-8)\" on page $page"
    else
      fail "Zanto.chm: no page for \"$(echo "$title" | iconv -f CP1252 -t UTF-8)\""
    fi
  done < <(chapters)
  grep -q 'charset=windows-1252' "$out/contents.hhc" || fail "Zanto.chm: contents not marked Windows-1252"
}

# --- the help viewer's window, read from screenshots ---

viewer_shown() { xdotool search --onlyvisible --name 'Wine Help'; }

# link_rows PNG: the centre rows of the lines that hold a link. WinHelp draws links green and
# underlined: rows with green pixels less than 5 rows apart belong to one line.
link_rows() {
  convert "$1" -fill black +opaque '#008000' -fill white -opaque '#008000' \
    -scale "1x$(identify -format %h "$1")!" -depth 8 txt:- | sed -n 's/^0,\([0-9]*\): (\([0-9]*\).*/\1 \2/p' |
    awk 'BEGIN { start = -1 }
         $2 == 0 { next }
         start >= 0 && $1 - last >= 5 { print int((start + last) / 2); start = -1 }
         { if (start < 0) start = $1; last = $1 }
         END { if (start >= 0) print int((start + last) / 2) }'
}

# shows_links NAME N: a screenshot NAME whose viewer page shows N lines of links, at the rows of
# the screenshot before it: the viewer lays out its page more than once while it opens, and a
# click must go where the link stays
shows_links() {
  shot "$1" >/dev/null
  local rows before
  rows=$(link_rows "$art/$1.png" | paste -sd' ')
  before=$(cat "$run/link-rows" 2>/dev/null)
  echo "$rows" >"$run/link-rows"
  [ "$(wc -w <<<"$rows")" = "$2" ] && [ "$rows" = "$before" ]
}

# --- install ---

reset_settings
wine "$setup" /S
check "installer exit code" 0 "$?"
same_files "$inst" "installed folder"
chm_valid "$inst/Zanto.chm"

link="$menu/Zanto-Hilfe.lnk"
if [ -f "$link" ]; then
  check "Start-menu entry \"Zanto-Hilfe\" opens the installed Zanto.chm" \
    "$(winpath "$inst/Zanto.chm")" "$(probe link "$(winpath "$link")" | head -n1)"
else
  fail "no Start-menu entry \"Zanto-Hilfe\" in $menu"
fi

# --- "Hilfe" from the installed program's menu ---

(cd "$inst" && exec wine Zanty.exe) &
check_true "installed program runs" probe wait "$zanty_window"
wait_for 10 tray_shown
hover
open_menu || fail "the icon's menu did not open"
choose Hilfe
if ! wait_for 20 viewer_shown; then
  fail "no help viewer window after \"Hilfe\""
else
  viewer=$(viewer_shown | head -n1)
  # Wine's viewer names the help file's title; the installed Zanto.hlp is the prefix's only one.
  check "the viewer shows Zanto's help" "Zanto-Hilfe Wine Help" "$(xdotool getwindowname "$viewer" | cut -c1-21)"
  await "the viewer shows the contents" shows_links help-contents "$(chapters | wc -l)"
  errors=$(xdotool search --onlyvisible --name '^(Error|ERROR|Fehler)$' 2>/dev/null | wc -l)
  check "no error message beside the viewer" 0 "$errors"
  mapfile -t rows < <(link_rows "$art/help-contents.png")
  check "the contents page links every chapter" "$(chapters | wc -l)" "${#rows[@]}"

  # The third chapter, "Welche Schreibweisen Zanto erkennt", links its one section.
  eval "$(xdotool getwindowgeometry --shell "$viewer")"
  # The pointer rests on the link a moment before the click, as a hand's does.
  xdotool mousemove $((X + 30)) "${rows[2]:-0}" sleep 0.2 click 1
  sections=$(awk '/^\\C\{/ { n++ } n == 3 && /^\\H\{/ { s++ } END { print s + 0 }' "$source_but")
  wait_for "$patience" shows_links help-topic "$sections"
  mapfile -t topic_rows < <(link_rows "$art/help-topic.png")
  check "a click on the third chapter shows it: links to its sections only" "$sections" "${#topic_rows[@]}"
fi

# --- the portable zip ---

mkdir -p "$run/portable"
unzip -q "$portable" -d "$run/portable" || fail "the portable zip cannot be unpacked"
same_files "$run/portable" "portable zip"

# --- uninstall while the viewer shows the help; WinHlp32 on Windows leaves its contents file
# beside the help file ---

: >"$inst/Zanto.gid"
check "the viewer still runs" 1 "$(probe proc winhlp32.exe)"
wine "$inst/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself: wait until it has removed both.
wait_for 20 test ! -e "$inst" -a ! -e "$link"
[ -e "$inst" ] && fail "program folder left: $(ls -A "$inst")" || pass "program folder and help removed, the viewer open"
[ -e "$link" ] && fail "Start-menu entry \"Zanto-Hilfe\" left" || pass "Start-menu entry \"Zanto-Hilfe\" removed"
wine taskkill /im winhlp32.exe >/dev/null 2>&1

finish
