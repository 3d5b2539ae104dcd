#!/usr/bin/env bash
# Kills writers with SIGKILL at random moments and checks what they leave:
#   saves and deletes of results (tools/resultchurn on a copy of the question
#   bank): after each kill the next start removes the copies of killed saves,
#   the bank passes its integrity check, and every listed result has its file
#   and reopens;
#   copy dialogs (simconsole typing "copy running-config tftp:" again and
#   again, to short names and to names as long as the folder takes): after
#   each kill the next start removes the copies the killed dialog left,
#   whatever their name's length, and every copied file is whole;
#   answer transcripts (tools/transcriptchurn storing transcripts in the
#   program's "Simures" folder as the simulator window does) and start-ups of
#   the program (offscreen, settings in a file of the test), each killed in
#   turn: after each pair of kills the next start removes the transcript copies
#   and the settings copies the killed writers left, and also a result file no
#   row names (planted as a kill between the file and its row leaves it); every
#   stored transcript is whole.
# The folders lie under the build folder (on disk, so that the flush before a
# rename takes time a kill can land in).
#
#   scripts/kill-test.sh [BUILD] [KILLS]     (default: build, 30 kills of each)
set -uo pipefail
build=${1:-build}
kills=${2:-30}
churn="$build/bin/resultchurn"
transcripts="$build/bin/transcriptchurn"
simconsole="$build/bin/simconsole"
quillor="$build/app/quillor"
for exe in "$churn" "$transcripts" "$simconsole" "$quillor"; do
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
  for ((n = 1; n <= 400; n++)); do
    # Every other name as long as the folder takes with ".txt", so that the
    # copy's temporary name has to be cut.
    if ((n % 2)); then printf 'copy running-config tftp:\n10.0.0.9\nr1copy%d\n' "$n"
    else printf 'copy running-config tftp:\n10.0.0.9\nr1copy%d%s\n' "$n" "$(printf 'x%.0s' $(seq 1 $((240 - ${#n}))))"; fi
  done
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
  left=$(find "$app" -maxdepth 1 -name 'r1copy*.tmp[0-9]*' | wc -l)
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

echo "== answer transcripts and start-ups: $kills kills of each"
start="$work/start"
mkdir -p "$start"
cp -r "$build/app/." "$start/"
rm -rf "$start/results" "$start/Simures"
mkdir -p "$start/results" "$start/Simures" "$work/settings"
export QUILLOR_APP_FOLDER="$start" QUILLOR_REGISTRY="$work/settings/registry.ini" QT_QPA_PLATFORM=offscreen
transcriptCopies=0
for ((i = 1; i <= kills; i++)); do
  # A writer of answer transcripts, killed at a random moment.
  "$transcripts" "$start/Simures" churn 2>>"$work/transcripts.err" &
  pid=$!
  pause
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  transcriptCopies=$((transcriptCopies + $(find "$start/Simures" -name '*.tmp*' | wc -l)))
  # What a save killed between its file and its row leaves: a result file no
  # row names (aged past the start's wait).
  printf 'qid : 1\r\n' >"$start/results/killed_$i.erf"
  touch -d '2 hours ago' "$start/results/killed_$i.erf"
  # A start-up, killed at a random moment.
  "$quillor" >/dev/null 2>&1 &
  pid=$!
  pause
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next start, left to finish its start-up, cleans up after the killed one.
  "$quillor" >/dev/null 2>&1 &
  pid=$!
  for ((w = 0; w < 50; w++)); do
    [ -z "$(find "$start/results" -name 'killed_*')" ] && break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  for f in "$work/settings"/registry.ini.tmp* "$start/Simures"/*.tmp* "$start/results"/killed_*; do
    [ -e "$f" ] || continue
    case "$f" in *".tmp$pid") continue ;; esac   # the second start's own write, killed just now
    echo "after kill $i: $(basename "$f") left"; faults=$((faults + 1))
  done
  if ! grep -q '^dbq=' "$work/settings/registry.ini" 2>/dev/null; then
    echo "after kill $i: the settings file lacks the data source"; faults=$((faults + 1))
  fi
  if ! out=$("$transcripts" "$start/Simures" check); then
    echo "after kill $i:"; echo "$out"; faults=$((faults + 1))
  fi
done
echo "   ${out##*$'\n'}; $transcriptCopies transcript copies left by the kills, all removed by the next start"
unset QUILLOR_APP_FOLDER QUILLOR_REGISTRY

if [ "$faults" -eq 0 ]; then
  echo "kill test passed ($kills kills of each)"
else
  echo "kill test: $faults faults"
  exit 1
fi
