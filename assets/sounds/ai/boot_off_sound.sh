# The computer dies: a relay click, the tube's whine falling away and a low thump, 1.6 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/click.wav" synth 0.02 whitenoise highpass 1500 fade q 0 0.02 0.015 gain -n -3
"$SOX" -n $R "$T/whine.wav" synth 1.6 sine 15700-4000 sine 4000-60 fade q 0.01 1.6 1.3 gain -n -14
"$SOX" -n $R "$T/thump.wav" synth 0.5 sine 70-30 fade q 0.002 0.5 0.45 gain -n -4
"$SOX" "$T/thump.wav" "$T/thump2.wav" pad 0.05 1.05
"$SOX" "$T/click.wav" "$T/click2.wav" pad 0 1.58
"$SOX" -m "$T/click2.wav" "$T/whine.wav" "$T/thump2.wav" $R "$1" gain -n -2
