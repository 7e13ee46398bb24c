# The game's state numbers by name, from the lab's table, for scripts that follow the state log.
# Source it with LAB set to the built veldrane-lab; then "$(state NAME)" gives the number.
state() {
    "$LAB" layout | python3 -c 'import json, sys; print(json.load(sys.stdin)["states"][sys.argv[1]])' "$1"
}
