# Chun's urgent word from the archive: three quick high alert blips.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.08 square 988 fade q 0.003 0.08 0.03 pad 0 0.05
"$SOX" "$t/a.wav" "$t/a.wav" "$t/a.wav" "$1" gain -8 reverb 15 40 20 gain -n -8
