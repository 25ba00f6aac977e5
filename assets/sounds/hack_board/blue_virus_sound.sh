# The blue virus humming: a detuned pair of sines with a slow wobble, 0.6 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.6 sine 330 sine 337 tremolo 6 70 fade 0.05 0.6 0.25 gain -n -12
