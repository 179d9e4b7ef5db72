#!/usr/bin/env bash
# Every message marked in the sources has its Japanese in po/ja.po, none
# fuzzy and none left over, and msgfmt --check finds nothing: a message
# added or changed without its translation fails here.
. "$(dirname "$0")/../lib.sh"
for tool in xgettext msgmerge msgattrib msgfmt; do
  command -v $tool >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
cd "$root" || exit 2

"$root/scripts/update_po" --pot "$work/qmview.pot" || exit 2
to_do="run scripts/update_po, translate in po/ja.po each entry with an empty msgstr or a '#, fuzzy' line (and delete that line), then build again"
for po in po/*.po; do
  check
  msgmerge --quiet --no-wrap -o "$work/merged.po" "$po" "$work/qmview.pot" || fail "$po: msgmerge failed"
  for kind in untranslated only-fuzzy only-obsolete; do
    left=$(msgattrib --$kind --no-obsolete --no-wrap "$work/merged.po" 2>/dev/null | grep -c '^msgid ' || true)
    [ "$kind" = only-obsolete ] &&
      left=$(msgattrib --only-obsolete --no-wrap "$work/merged.po" | grep -c '^#~ msgid ' || true)
    # The header counts as one entry of its own.
    [ "$kind" != only-obsolete ] && [ "$left" -gt 0 ] && left=$((left - 1))
    if [ "$left" -gt 0 ]; then
      case $kind in
        untranslated) what="$left message(s) of the sources have no translation in $po" ;;
        only-fuzzy) what="$left message(s) of $po are fuzzy" ;;
        only-obsolete) what="$po holds $left message(s) that no source has any more" ;;
      esac
      fail "$what: $to_do"
      msgattrib --$kind --no-wrap "$work/merged.po" | grep -E '^(#~ )?msgid ' | sed 's/^/    /' | head -20
    fi
  done
  check
  msgfmt --check -o /dev/null "$po" 2>"$work/msgfmt" && [ ! -s "$work/msgfmt" ] ||
    fail "msgfmt --check $po: $(cat "$work/msgfmt")"
done
finish
