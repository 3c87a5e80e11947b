#!/usr/bin/env bash
# korvelctl's preset commands through the real link threads against the simulated processor:
# exit statuses, the reasons given on stderr, and the files they write or leave alone.
set -u
ctl="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/err.txt" 2>/dev/null; exit 1; }
run() { "$ctl" "$@" 2> "$tmp/err.txt"; }

run --device sim:R12 backup "$tmp/All Sound.ini" || fail "backup exit $?"
lines=$(python3 -c 'import sys; t=open(sys.argv[1],"rb").read().decode("utf-16-le"); print(t.count("\r\n"), t.split("\r\n")[1], t.endswith("\r\n\0"))' "$tmp/All Sound.ini")
[ "$lines" = "22594 22594 True" ] || fail "backup file: $lines"
grep -q '706/706 blocks' "$tmp/err.txt" || fail "backup: no progress line"

run --device sim:R12 restore "$tmp/All Sound.ini" || fail "restore exit $?"
run --device sim:R12@191013 restore "$tmp/All Sound.ini"
[ $? -eq 2 ] || fail "a file of 706 blocks on firmware 191013 must exit 2"
grep -q 'line 1: a file of this size does not fit' "$tmp/err.txt" || fail "restore: no reason"
cp "$tmp/All Sound.ini" "$tmp/upper.INI"
run --device sim:R12 restore "$tmp/upper.INI"
[ $? -eq 2 ] || fail ".INI must exit 2"
grep -q 'does not end in .ini' "$tmp/err.txt" || fail ".INI: no reason"

# A file of 522 blocks on firmware 191014 (a memory of 678 blocks) ends at its own last block.
run --device sim:R6@191013 backup "$tmp/small.ini" || fail "522-block backup exit $?"
run --device sim:R6@191014 restore "$tmp/small.ini" || fail "522-block restore exit $?"
grep -q '522/522 blocks' "$tmp/err.txt" || fail "522-block restore: no progress to 522"

# The processor goes away during a restore: exit 3 and why.
run --device sim:R12 --sim-faults unplug=400 restore "$tmp/All Sound.ini"
[ $? -eq 3 ] || fail "a stalled restore must exit 3"
grep -q 'stopped asking for blocks' "$tmp/err.txt" || fail "restore stall: no reason"

# The processor goes away during the dump: no file, the old one stays, exit 3.
echo "old" > "$tmp/old.ini"
run --device sim:R12 --sim-faults unplug=400 backup "$tmp/old.ini"
[ $? -eq 3 ] || fail "a stalled backup must exit 3"
grep -q 'no file was written' "$tmp/err.txt" || fail "stall: no reason"
[ "$(cat "$tmp/old.ini")" = "old" ] || fail "the old file was touched"

run --device sim:QS46@190910 save-preset "$tmp/CarModel_Data.txt" || fail "save-preset exit $?"
run --device sim:QS46@190910 load-preset "$tmp/CarModel_Data.txt" || fail "load-preset exit $?"
run --device sim:QS46@190910 save-preset "$tmp/no such folder/x.txt"
[ $? -eq 4 ] || fail "a file that cannot be written must exit 4"
cp "$tmp/CarModel_Data.txt" "$tmp/upper.TXT"
run --device sim:QS46@190910 load-preset "$tmp/upper.TXT"
[ $? -eq 2 ] || fail ".TXT must exit 2"

run --device sim:R4 --sim-save "$tmp/images" preset-store 2 "Caf$(printf '\xc3\xa9') night" || fail "preset-store exit $?"
[ -f "$tmp/images/channel.bin" ] || fail "--sim-save wrote nothing"
run --device sim:R4 preset-store 2 "$(printf '\xe2\x82\xac')"
[ $? -eq 2 ] || fail "a name outside ISO-8859-1 must exit 2"
run --device sim:R4 preset-store 7 x
[ $? -eq 2 ] || fail "slot 7 must exit 2"
run --device sim:R4 preset-load 3 || fail "preset-load exit $?"
run --device sim:R4 preset-delete 1 6 || fail "preset-delete exit $?"
run --device sim:R4 preset-delete 0
[ $? -eq 2 ] || fail "deleting slot 0 must exit 2"
run --device sim:R4 preset-delete x
[ $? -eq 2 ] || fail "a slot that is no number must exit 2"
echo "korvelctl preset commands: ok"
