# The agency found the player: three hard, cold alert tones, falling, 0.9 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/a.wav" synth 0.18 square 1320 synth 0.18 sine mix 660 fade q 0.005 0.18 0.03 pad 0 0.08
"$SOX" -n $R "$T/b.wav" synth 0.18 square 1100 synth 0.18 sine mix 550 fade q 0.005 0.18 0.03 pad 0 0.08
"$SOX" -n $R "$T/c.wav" synth 0.26 square 880 synth 0.26 sine mix 440 fade q 0.005 0.26 0.08
"$SOX" "$T/a.wav" "$T/b.wav" "$T/c.wav" $R "$1" lowpass 5000 reverb 20 gain -n -4
