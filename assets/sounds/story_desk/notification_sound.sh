# A message pop-up: two rising chime notes with a little room.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.14 pluck 988 fade q 0.002 0.14 0.1 : synth 0.35 pluck 1319 fade q 0.002 0.35 0.3 \
    reverb 30 50 40 gain -n -6
