# The end credits: a slow minor lament over a warm drone, cold static breathing underneath, 80 s.
# Long enough that the credits' last page (about 70 s in) still has music fading out.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
L=80
R="-r 44100 -c 2 -b 16"
"$SOX" -n $R "$T/drone.wav" synth $L sawtooth 55 sawtooth 82.41 lowpass 300 tremolo 0.1 30 gain -n -8
"$SOX" -n $R "$T/pad.wav" synth $L sine 220 sine 261.63 sine 329.63 tremolo 0.05 70 lowpass 900 gain -n -14
"$SOX" -n $R "$T/static.wav" synth $L pinknoise bandpass 2500 2 tremolo 0.07 80 gain -n -30
# A four-note falling line on a soft pluck, every 5 s.
"$SOX" -n $R "$T/phrase.wav" synth 1.2 pluck 659.25 : synth 1.2 pluck 587.33 : synth 1.2 pluck 523.25 : \
    synth 1.4 pluck 440 fade q 0.005 5 1
"$SOX" "$T/phrase.wav" "$T/phrase5.wav" pad 0 0 trim 0 5
"$SOX" $(for i in $(seq 16); do echo "$T/phrase5.wav"; done) "$T/melody.wav" lowpass 2500 reverb 60 60 100 gain -n -10
"$SOX" -m "$T/drone.wav" "$T/pad.wav" "$T/static.wav" "$T/melody.wav" "$T/mix.wav"
"$SOX" "$T/mix.wav" $R "$1" reverb 30 50 80 trim 0 $L fade t 3 $L 4 gain -n -3
