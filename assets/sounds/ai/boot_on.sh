# A machine powers up: a click, a rising hum and the fan coming in, 2 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/click.wav" synth 0.02 whitenoise highpass 1500 fade q 0 0.02 0.015 gain -n -3
"$SOX" "$T/click.wav" "$T/click2.wav" pad 0 1.98
"$SOX" -n $R "$T/hum.wav" synth 2 sine 40-120 sine 80-240 fade q 0.3 2 0.6 gain -n -8
"$SOX" -n $R "$T/fan.wav" synth 2 pinknoise lowpass 900 fade q 1.2 2 0.6 gain -n -18
"$SOX" -m "$T/click2.wav" "$T/hum.wav" "$T/fan.wav" $R "$1" gain -n -2
