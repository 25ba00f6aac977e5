# New phone message: a soft double tick on a warm bell.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.12 pluck 1175 fade q 0.003 0.12 0.06
"$SOX" -n -r 44100 -c 1 -b 16 "$t/b.wav" synth 0.25 pluck 1568 fade q 0.003 0.25 0.15
"$SOX" "$t/a.wav" "$t/b.wav" "$1" gain -6 reverb 20 50 30 gain -n -8
