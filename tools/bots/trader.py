#!/usr/bin/env python3
"""A trading bot for dravenmark-engine: plays Make Profit missions to their end.

It buys what the station price list says a station's country pays more for, flies there and
sells, and fights only the battles it is sure to win: every other encounter is paid off or run
from. Python 3, standard library only.

    tools/bots/trader.py build/dravenmark-engine --seeds 1-10

Every command the bot sends must be taken: a refused command, a mission that does not reach its
end, or an engine that breaks the protocol makes the exit status 1.
"""

import argparse
import json
import subprocess
import sys

MAKE_PROFIT = "Make Profit"
STALLED_STOPS = 50  # stops without the clock moving on: the bot goes round in circles
WAR_AND_SANCTIONS = (2, 5)  # political statuses whose airspace the enemy closes
HOSTILE = -34  # a standing at or below this: the army wants to arrest the agency
RESERVE = 0.15  # part of the cash kept back for taxes and demands


class Failure(Exception):
    """A command refused, or a mission that does not move on: the bot misjudged the game."""


class Engine:
    """One dravenmark-engine process: a command line in, one JSON answer out."""

    def __init__(self, path, transcript=None):
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8", bufsize=1
        )
        self.transcript = transcript

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise Failure(f"the engine ended before answering {line!r}")
        if self.transcript:
            self.transcript.write(line + "\n" + answer)
        return json.loads(answer)

    def close(self):
        self.send("quit")
        self.process.stdin.close()
        self.process.wait()


def strike_power(strength, experience):
    # The game's strike power: every point of strength is worth 10, and a tenth of the experience more.
    return strength * experience // 10 + 10 * strength


class Trader:
    def __init__(self, engine):
        self.engine = engine
        self.commands = 0
        self.clock = None
        self.stalled = 0
        self.end = None  # the missionEnd event once it came
        self.demands = {}  # country -> what was paid there last, halved at every plan
        self.strength = {}  # unit slot -> its strength in the encounter's kind of combat

    # ---- Talking to the engine ----

    def do(self, command):
        """Sends a command; a refusal is the bot's own mistake."""
        self.commands += 1
        answer = self.engine.send(command)
        if not answer.get("ok"):
            raise Failure(f"{command}: {answer.get('error')}")
        for event in answer.get("events", []):
            if event["type"] == "missionEnd":
                self.end = event
        return answer

    def ask(self, query, field):
        return self.do(query)[field]

    def play_step(self, answer):
        """Answers modal steps until none is open; returns the last answer."""
        step = None
        while "awaiting" in answer:
            # A question after the encounter asks whether to fight with no units: the bot accepted
            # only a fight it could not refuse. It agrees to nothing else it did not ask for.
            step, previous = answer["awaiting"], step
            if step == "encounter":
                answer = self.do(self.encounter_answer(answer["encounter"]))
            elif step == "deploy":
                answer = self.deploy(answer)
            elif step == "battle":
                answer = self.do("fight")
            else:
                answer = self.do("answer yes" if previous == "encounter" else "answer no")
        return answer

    def act(self, command):
        """Sends a command and answers the steps it opens."""
        return self.play_step(self.do(command))

    # ---- Encounters ----

    def encounter_answer(self, encounter):
        """Fights what it must or is sure to win; pays or runs from everything else."""
        if encounter["stage"] != 1:
            return "continue"
        self.strength = {u["slot"]: u["strength"] for u in encounter["deployable"]}
        buttons = [b["caption"] for b in encounter["buttons"] if b["enabled"]]
        if buttons == ["OK"]:
            return "answer ok"  # no choice: the station or the escort must defend
        if len(buttons) < 2 or self.sure_win(encounter):
            return "answer yes"
        # Paid off: the demand counts against the country when choosing the next destinations.
        if encounter["amount"] > 0:
            self.demands[encounter["country"]] = encounter["amount"]
        return "answer no"

    def sure_win(self, encounter):
        """Fights only a clearly weaker enemy: each of his units meets one half as strong again of
        the agency's, the agency brings twice his power, and its headquarters can take some hits."""
        enemy = sorted((strike_power(c["strength"], c["experience"])
                        for c in self.ask("battle", "battle")["cells"] if c["owner"] == 2), reverse=True)
        # The agency's units strike with their strength alone: their experience stays off the field.
        own = sorted((strike_power(u["strength"], 0) for u in encounter["deployable"] if u["strength"] > 0),
                     reverse=True)[:9]
        own_hq = encounter["headquarters"][0]["points"]
        if not own or len(own) < len(enemy) or own_hq < 3:
            return False
        return all(o >= 1.5 * e for o, e in zip(own, enemy)) and sum(own) >= 2 * sum(enemy)

    def deploy(self, answer):
        """Puts the strongest units of the strip in front, lane by lane, then finishes."""
        free = [(c["depth"], c["lane"]) for c in self.ask("battle", "battle")["cells"]
                if c["grid"] == 1 and c["owner"] == 100]
        free.sort()
        for slot in sorted(answer["deploy"]["strip"], key=lambda s: -self.strength.get(s, 0)):
            if not free:
                break
            depth, lane = free.pop(0)
            answer = self.do(f"place {slot} {depth} {lane}")
            if answer.get("awaiting") != "deploy":
                return answer
        return self.do("finishdeploy")

    # ---- Trading ----

    def running(self):
        return self.end is None

    def sell_here(self):
        lots = self.ask("cargo", "cargo")
        # From the last lot down: selling a whole lot moves the ones after it up.
        for lot in reversed(lots):
            if not self.running():
                return
            # Below its price a lot would lose what it counts for in the agency's worth.
            if lot["offer"] > lot["price"]:
                self.act(f"sell {lot['lot']} all")

    def safe(self, country, countries):
        c = countries[country - 1]
        return c["politicalStatus"] not in WAR_AND_SANCTIONS and c["standing"] > HOSTILE

    def best_plan(self, countries):
        """The destination and the purchases that bring most profit an hour of flight."""
        state = self.ask("state", "state")
        here = state["location"]
        minutes = {d["country"]: d["minutes"] for d in self.ask("distances", "distances")}
        offers = {}  # destination -> [(profit a kg, market row, profit a piece)]
        for row in self.ask("market", "market"):
            if not (row["buy"] or row["buyFive"]) or row["quantity"] == 0 or row["weight"] <= 0:
                continue
            for entry in self.ask(f"prices {row['index']}", "prices"):
                destination = entry["country"]
                if destination == here or entry["profit"] <= 0 or not self.safe(destination, countries):
                    continue
                offers.setdefault(destination, []).append(
                    (entry["profit"] / row["weight"], row, entry["profit"]))
        best = None
        self.demands = {c: a // 2 for c, a in self.demands.items() if a > 1}
        for destination, rows in offers.items():
            cash = int(state["cash"] * (1 - RESERVE))
            space = state["freeCargo"]
            buys, gain = [], 0
            for _, row, profit in sorted(rows, key=lambda r: -r[0]):
                step = 1 if row["buy"] else 5
                pieces = min(row["quantity"], cash // max(row["price"], 1), space // row["weight"])
                pieces -= pieces % step
                if pieces <= 0:
                    continue
                buys.append((row, pieces, step))
                cash -= pieces * row["price"]
                space -= pieces * row["weight"]
                gain += pieces * profit
            rate = (gain - self.demands.get(destination, 0)) / max(minutes[destination], 30)
            if buys and rate > 0 and (best is None or rate > best[0]):
                best = (rate, destination, buys)
        return best

    def buy(self, row, pieces, step):
        while pieces >= step:
            n = 5 if pieces >= 5 and row["buyFive"] else step
            self.act(f"buy {row['row']} {n}")
            pieces -= n

    def ballast(self):
        """Customs take a tenth of the cargo's worth, or of the cash when the hold is empty: one
        cheap piece in the hold keeps the tax down to a tenth of its price."""
        if self.ask("cargo", "cargo"):
            return
        state = self.ask("state", "state")
        rows = [r for r in self.ask("market", "market") if r["buy"] and r["price"] > 0
                and r["price"] <= state["cash"] and r["weight"] <= state["freeCargo"]]
        if rows:
            self.act(f"buy {min(rows, key=lambda r: r['price'])['row']} 1")

    def somewhere_else(self, countries):
        """Where to fly with nothing to carry: the nearest safe station country, or neighbour."""
        here = self.ask("state", "state")["location"]
        stations = {s["country"] for s in self.ask("stations", "stations")}
        near = sorted(self.ask("distances", "distances"), key=lambda d: d["minutes"])
        for wanted in (lambda c: c in stations, lambda c: True):
            for d in near:
                c = d["country"]
                if c != here and wanted(c) and self.safe(c, countries):
                    return c
        return near[1]["country"]

    def turn(self):
        """One stop: sell what pays here, buy for the best destination, fly."""
        state = self.ask("state", "state")
        clock = (state["day"], state["hour"], state["minute"])
        self.stalled = self.stalled + 1 if clock == self.clock else 0
        self.clock = clock
        if self.stalled > STALLED_STOPS:
            raise Failure("the mission does not move on")
        countries = self.ask("countries", "countries")
        if state["actionsAllowed"]:
            self.sell_here()
            if not self.running():
                return
            plan = self.best_plan(countries)
            if plan:
                _, destination, buys = plan
                for row, pieces, step in buys:
                    self.buy(row, pieces, step)
            else:
                destination = self.somewhere_else(countries)
            if self.running():
                self.ballast()
        else:  # told to leave at once: only a flight is taken
            destination = self.somewhere_else(countries)
        if self.running():
            self.act(f"travel {destination}")

    def play(self, seed, scenario, row):
        self.do(f"seed {seed}")
        self.do(f"start {scenario} {row} Bot|Trader Ltd")
        while self.running():
            self.turn()
        return self.end


def make_profit_scenarios(engine):
    answer = engine.send("scenarios")
    return [s["number"] for s in answer["scenarios"] if s["type"] == MAKE_PROFIT and s["number"] != 1]


def seed_range(text):
    if "-" in text:
        first, last = text.split("-", 1)
        return range(int(first), int(last) + 1)
    return [int(s) for s in text.split(",")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("engine", help="the dravenmark-engine executable")
    parser.add_argument("--seeds", default="1-10", type=seed_range, help="seeds to play: 1-10 or 3,5,8")
    parser.add_argument("--scenario", type=int, default=6, help="a Make Profit scenario (default 6)")
    parser.add_argument("--row", type=int, default=2, help="the character's catalogue row, 1..13")
    parser.add_argument("--transcript", help="write every command and answer to this file")
    args = parser.parse_args()

    transcript = open(args.transcript, "w", encoding="utf-8") if args.transcript else None
    engine = Engine(args.engine, transcript)
    scenarios = make_profit_scenarios(engine)
    engine.close()
    if args.scenario not in scenarios:
        print(f"scenario {args.scenario} is not a Make Profit mission", file=sys.stderr)
        return 2
    won, scores, failures = 0, [], 0
    for seed in args.seeds:
        # A mission of its own engine: a failed one leaves nothing open for the next.
        engine = Engine(args.engine, transcript)
        trader = Trader(engine)
        try:
            end = trader.play(seed, args.scenario, args.row)
            engine.close()
        except Failure as failure:
            print(f"seed {seed}: failed after {trader.commands} commands: {failure}")
            engine.process.kill()
            engine.process.wait()
            failures += 1
            continue
        won += end["outcome"] == "won"
        scores.append(end["score"])
        print(f"seed {seed}: {end['outcome']}, score {end['score']}, {trader.commands} commands")
    if transcript:
        transcript.close()
    mean = sum(scores) / len(scores) if scores else 0
    print(f"won {won} of {len(args.seeds)}, mean score {mean:.1f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
