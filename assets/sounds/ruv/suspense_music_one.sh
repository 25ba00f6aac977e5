# The AI finds the player: a rising, beating cluster over a sub pulse, 30 s, swelling in.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/pulse.wav" synth 30 sine 41 tremolo 1.6 90 gain -4
"$SOX" -n $R "$T/cluster.wav" synth 30 sawtooth 220-330 synth 30 sawtooth mix 233-349 lowpass 1200 gain -18
"$SOX" -n $R "$T/air.wav" synth 30 pinknoise bandpass 700 3 tremolo 0.2 60 gain -16
"$SOX" -m "$T/pulse.wav" "$T/cluster.wav" "$T/air.wav" $R "$1" reverb 60 fade q 4 30 5 gain -n -5
