# Nick offers job 3: a router's admin page, reached through the console.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en-us+m1 160 50 \
"Yo, it's Nick. I need into a Vadid router. Get the console from the shop, it has commands \
that pull the user name off an IP address. Type slash help if you get stuck. Then crack the rest." "$1"
