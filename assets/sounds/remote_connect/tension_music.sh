# The countdown's music: a low pulse that quickens over a dissonant drone, 55 s, so it outlasts
# the fifty seconds the player has.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
L=55
R="-r 44100 -c 2 -b 16"
"$SOX" -n $R "$T/drone.wav" synth $L sawtooth 55 sawtooth 58.27 lowpass 400 tremolo 0.2 40 gain -n -10
"$SOX" -n $R "$T/high.wav" synth $L sine 880 sine 932.33 tremolo 0.5 80 gain -n -26
# A heartbeat-like thump that speeds up: slow beats, then twice as fast.
"$SOX" -n $R "$T/beat.wav" synth 0.25 sine 60-40 fade q 0.005 0.25 0.2 pad 0 0.75
"$SOX" -n $R "$T/fast.wav" synth 0.2 sine 65-42 fade q 0.005 0.2 0.15 pad 0 0.3
"$SOX" $(for i in $(seq 25); do echo "$T/beat.wav"; done) $(for i in $(seq 60); do echo "$T/fast.wav"; done) "$T/pulse.wav" gain -n -4
"$SOX" -m "$T/drone.wav" "$T/high.wav" "$T/pulse.wav" "$T/mix.wav"
"$SOX" "$T/mix.wav" $R "$1" trim 0 $L fade t 1 $L 2 gain -n -3
