# A missed or lost packet: a low buzzing drop, 0.2 s.
set -e
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.2 sawtooth 180-90 overdrive 10 fade q 0.002 0.2 0.05 gain -n -9
