# Sourced by the end-to-end scripts of the take driver, whose output goes to
# $home/driver.log; needs fail().
# Waits for a line of the driver's output that starts with $1 and prints its rest.
line() {
  for _ in $(seq 1 200); do
    rest=$(grep -m1 "^$1 " "$home/driver.log" | cut -d' ' -f2-) && [ -n "$rest" ] && { echo "$rest"; return; }
    sleep 0.1
  done
  fail "Keine Zeile »$1« vom Treiber"
}
