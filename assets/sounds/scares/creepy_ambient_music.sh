# Creeping dread under the desk's hum: a detuned low drone, a slow wavering minor second and
# distant wind, swelling in and dying away, 40 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/drone.wav" synth 40 sine 55 synth 40 sine mix 55.7 synth 40 triangle mix 82.4 lowpass 400
"$SOX" -n $R "$T/high.wav" synth 40 sine 622 synth 40 sine mix 659 tremolo 0.15 80 gain -20
"$SOX" -n $R "$T/wind.wav" synth 40 brownnoise bandpass 300 2 tremolo 0.07 70 gain -8
"$SOX" -m "$T/drone.wav" "$T/high.wav" "$T/wind.wav" $R "$1" reverb 80 fade q 6 40 10 gain -n -6
