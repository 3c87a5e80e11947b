#!/usr/bin/env bash
# korvelctl's live commands through the real link threads against the simulated processor.
set -u
ctl="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$ctl" --device sim:R5@190910 info > "$tmp/info.json" || fail "info exit $?"
grep -q '"modelName": "R5"' "$tmp/info.json" || fail "info: model name"
grep -q '"firmwareDate": 190910' "$tmp/info.json" || fail "info: firmware date"

cat > "$tmp/edit.json" <<'JSON'
{"masterVolume": 7, "outputs": {"2": {"level": 120, "bands": {"31": {"gain": 0}}}}}
JSON
"$ctl" --device sim:QT12 --sim-save "$tmp/images" apply "$tmp/edit.json" || fail "apply exit $?"
for f in channel system group; do [ -f "$tmp/images/$f.bin" ] || fail "no $f.bin saved"; done
"$ctl" --device sim:QT12 --sim-images "$tmp/images" dump > "$tmp/dump.json" || fail "dump exit $?"
python3 - "$tmp/dump.json" <<'PY' || fail "dump does not hold the edit"
import json, sys
m = json.load(open(sys.argv[1]))
assert m["masterVolume"] == 7, m["masterVolume"]
assert m["outputs"][1]["level"] == 120
assert m["outputs"][1]["bands"][30]["gain"] == 0
PY

echo '{"outputs": {"2": {"level": 601}}}' > "$tmp/bad.json"
"$ctl" --device sim:QT12 apply "$tmp/bad.json" 2> "$tmp/err.txt"
[ $? -eq 2 ] || fail "a bad edit must exit 2"
grep -q 'outputs.2.level' "$tmp/err.txt" || fail "the error must name the field"

"$ctl" --device sim:R12 --sim-faults unplug=3 --timeout 1 dump > /dev/null 2> "$tmp/err.txt"
status=$?
[ $status -eq 0 ] || [ $status -eq 3 ] || fail "a device that goes away: exit $status"

"$ctl" --device sim:R99 info 2> "$tmp/err.txt"
[ $? -eq 2 ] || fail "an unknown model must exit 2"
echo "korvelctl live commands: ok"
