#!/bin/sh
# The menu entry and the metainfo against their standards, as software
# centres and distributions check them:
#
#   validate.sh DESKTOP_FILE METAINFO_FILE
#
# desktop-file-validate must print nothing. appstreamcli validate --pedantic
# must print nothing but one note: Debian 12's validator (AppStream 0.16)
# does not know AppStream 1.0's <developer id=...>, which the metainfo
# carries beside the older <developer_name>.
set -u
desktop=${1:?desktop file}
metainfo=${2:?metainfo file}
status=0

out=$(desktop-file-validate "$desktop" 2>&1) || status=1
if [ -n "$out" ]; then
    echo "desktop-file-validate $desktop:" >&2
    echo "$out" >&2
    status=1
fi

out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)
# Only lines that name a tag (E:, W:, I:, P:) are findings.
findings=$(echo "$out" | grep -E '^[EWIP]: ' | grep -v -E '^I: [^ ]+: unknown-tag developer$' || true)
if [ -n "$findings" ]; then
    echo "appstreamcli validate --pedantic $metainfo:" >&2
    echo "$out" >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "desktop-file-validate and appstreamcli validate --pedantic: clean"
exit "$status"
