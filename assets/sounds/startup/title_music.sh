# Title and boot music: a slow, dark loop of layered drones. A low D pedal with a minor second
# rubbing above it, a breathing fifth, wind noise through a slowly sweeping filter and a distant
# bell every eight seconds. 32 s, seamless: every layer is a whole number of its own cycles.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
L=32
R="-r 44100 -c 2 -b 16"
# Pedal: D1 and D2 in saw, darkened, with a slow swell.
"$SOX" -n $R "$T/pedal.wav" synth $L sawtooth 36.71 sawtooth 73.42 lowpass 220 tremolo 0.125 35 gain -n -6
# The rub: E-flat over D, very quiet, beating against the pedal.
"$SOX" -n $R "$T/rub.wav" synth $L sine 77.78 sine 155.56 tremolo 0.25 60 gain -n -16
# A breathing fifth, A2, fading in and out twice a loop.
"$SOX" -n $R "$T/fifth.wav" synth $L triangle 110 tremolo 0.0625 90 lowpass 500 gain -n -15
# Wind: brown noise through a band that moves with a slow tremolo.
"$SOX" -n $R "$T/wind.wav" synth $L brownnoise bandpass 400 2.5 tremolo 0.09375 70 gain -n -18
# A distant bell on D4 and a flat ninth, every 8 s, with a long tail.
"$SOX" -n $R "$T/strike.wav" synth 7.5 pluck 293.66 pluck 311.13 fade q 0.01 7.5 7 lowpass 1800 gain -n -12
"$SOX" "$T/strike.wav" "$T/bell1.wav" pad 0 0.5
"$SOX" "$T/bell1.wav" "$T/bell1.wav" "$T/bell1.wav" "$T/bell1.wav" "$T/bells.wav" reverb 70 50 100 trim 0 $L
"$SOX" -m "$T/pedal.wav" "$T/rub.wav" "$T/fifth.wav" "$T/wind.wav" "$T/bells.wav" "$T/mix.wav"
"$SOX" "$T/mix.wav" -r 44100 -c 2 -b 16 "$1" reverb 40 60 80 trim 0 $L gain -n -3
