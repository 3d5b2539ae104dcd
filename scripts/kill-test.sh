#!/usr/bin/env bash
# Kills writers with SIGKILL at random moments and checks what they leave:
#   saves and deletes of results (tools/resultchurn on a copy of the question
#   bank): after each kill the next start removes the copies of killed saves,
#   the bank passes its integrity check, and every listed result has its file
#   and reopens;
#   copy dialogs (simconsole typing "copy running-config tftp:" again and
#   again): after each kill the next start removes the copies the killed
#   dialog left, and every copied file is whole.
# The folders lie under the build folder (on disk, so that the flush before a
# rename takes time a kill can land in).
#
#   scripts/kill-test.sh [BUILD] [KILLS]     (default: build, 30 kills of each)
set -uo pipefail
build=${1:-build}
kills=${2:-30}
churn="$build/bin/resultchurn"
simconsole="$build/bin/simconsole"
for exe in "$churn" "$simconsole"; do
  [ -x "$exe" ] || { echo "missing $exe: build it first (cmake --build $build)"; exit 2; }
done
work=$(mktemp -d "$build/kill-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
faults=0

# A random pause of 20 to 400 ms.
pause() { sleep "0.$(printf '%03d' $((RANDOM % 380 + 20)))"; }

echo "== saves and deletes: $kills kills"
cp "$build/app/Tarvex-Prelo.mdb" "$work/bank.mdb"
mkdir -p "$work/results"
for ((i = 1; i <= kills; i++)); do
  "$churn" "$work/bank.mdb" "$work/results" churn 2>>"$work/churn.err" &
  pid=$!
  pause
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! out=$("$churn" "$work/bank.mdb" "$work/results" check); then
    echo "after kill $i:"; echo "$out"; faults=$((faults + 1))
  fi
done
echo "   ${out##*$'\n'}, $(ls "$work/results" | wc -l) files in the results folder"

echo "== copy dialogs: $kills kills"
app="$work/app"
mkdir -p "$app"
cp "$build/app/commandsbackup.mdb" "$build/app/showcommands.txt" "$app/"
cp -r "$build/app/userconf_files" "$app/"
{
  printf '\nenable\nconfigure terminal\ninterface ethernet 0\nip address 10.0.0.1 255.255.255.0\nno shutdown\nend\n'
  printf '{DIAGRAM WS1}\nip address 10.0.0.9 255.255.255.0\n{DIAGRAM R1}\nenable\n'
  for ((n = 1; n <= 400; n++)); do printf 'copy running-config tftp:\n10.0.0.9\nr1copy%d\n' "$n"; done
} >"$work/copies.keys"
for ((i = 1; i <= kills; i++)); do
  rm -f "$app"/r1copy*.txt
  "$simconsole" --app "$app" <"$work/copies.keys" >/dev/null 2>&1 &
  pid=$!
  pause
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next start cleans up after the killed one.
  printf '\n' | "$simconsole" --app "$app" >/dev/null 2>&1
  left=$(find "$app" -maxdepth 1 -name '*.txt.tmp*' | wc -l)
  if [ "$left" -ne 0 ]; then
    echo "after kill $i: $left temporary copies left"; faults=$((faults + 1))
  fi
  for f in "$app"/r1copy*.txt; do
    [ -e "$f" ] || continue
    if ! tail -c 8 "$f" | grep -q "end"; then
      echo "after kill $i: $(basename "$f") is not whole"; faults=$((faults + 1))
    fi
  done
done

if [ "$faults" -eq 0 ]; then
  echo "kill test passed ($kills kills of each)"
else
  echo "kill test: $faults faults"
  exit 1
fi
