#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""calendar_clients.py ORLIMET_DAYS DEFAULT_DAYS_INI: the iCalendar file of
`orlimet-days --ics` judged by real clients, not by our own reader. For the
default day file and a hostile one, in both languages: the file's own form
(CR LF, lines folded at 75 octets on UTF-8 boundaries, no raw control
character, the same bytes twice, UIDs that do not move with the year);
python3-icalendar parses it and reads back every text; the recurrence rules,
expanded by python3-dateutil over 2024-2030, give exactly the days that
`orlimet-days --year Y` lists; khal imports it into a scratch calendar and
lists day 256 on 2027-09-13 and 2028-09-12. The same for the dated events
of `--ics --years N` (no rule: one event for each day and year, UIDs that
stay with their day and year), which calcurse, dropping the rule, also
imports and shows on the right dates, day 366 in the leap year only.

Run by Debian's own python3, the one the python3-* packages serve."""
import datetime
import os
import subprocess
import sys
import tempfile

import icalendar
from dateutil import rrule

STAMP = "1798761600"  # 2027-01-01 00:00 UTC
YEARS = range(2024, 2031)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def cp1251(text):
    return text.encode("cp1251")


def hostile_day_file():
    """Separators, backslashes, control bytes, 200-byte names, Cyrillic where
    a line folds, an empty text, and the leap day."""
    lines = [
        b"[" + cp1251("Ком,пью;тер\\ные#Com,pu;ter\\ days") + b"]",
        b"1=" + cp1251("Один, два; три\\четыре#One, two; three\\four"),
        b"8=" + cp1251("Байт\\n#Byte\\,day\\;") + b"\\",
        b"59=" + cp1251("только по-русски#"),
        b"60=" + cp1251("Скачок\x1b]0;PWNED\x07#Leap\x1b[2J\x01\x7f") + b"\x98 bell\ttab",
        # "SUMMARY:" and 66 or 67 ASCII bytes: a two-byte letter across octet 75.
        b"256=" + b"x" * 66 + cp1251("ЖЖЖЖ#") + b"y" * 66 + cp1251("ЖЖЖЖ"),
        b"257=" + b"x" * 67 + cp1251("ЖЖЖЖ#") + b"y" * 67 + cp1251("ЖЖЖЖ"),
        b"300=" + cp1251("Ё" * 200),
        b"365=" + b",;\\" * 70,
        b"366=" + cp1251("Високосный#Leap day"),
        b"[" + cp1251("Я" * 200) + b"]",
        b"8=" + cp1251("ю" * 120 + "#" + "w" * 120),
        b"[\x1b[31m,;\\#\x07]",
        b"256=" + cp1251("Программист#Programmer"),
    ]
    return b"\r\n".join(lines) + b"\r\n"


def run(command, environment=None):
    result = subprocess.run(command, capture_output=True, env=environment)
    return result.returncode, result.stdout, result.stderr


def ics(days, path, year, language, dated_years=None):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=STAMP)
    dated = [] if dated_years is None else [f"--years={dated_years}"]
    status, out, err = run([days, "--ics", "--year", str(year), *dated, "--lang", language, path], environment)
    check(status == 0, f"{path} {year} {language}: --ics ended with {status}: {err!r}")
    return out


def listing(days, path, year, language):
    """(group, day, description) of every line `orlimet-days --year Y` lists."""
    status, out, _ = run([days, "--year", str(year), "--lang", language, path])
    check(status == 0, f"{path} {year} {language}: the listing ended with {status}")
    entries, group = [], None
    for line in out.decode("utf-8").split("\n"):
        if line.startswith("group "):
            group = line.split(": ", 1)[1]
        elif line.startswith("\t"):
            _, day, _, description = line.split("\t", 3)
            # A tab inside a text: \t in the listing, \x09 in the calendar file.
            entries.append((group, int(day), description.replace("\\t", "\\x09")))
    return sorted(entries)


def check_form(name, data):
    """CR LF everywhere, folded lines of at most 75 octets each of whole
    UTF-8 sequences, and no control character but the line ends."""
    check(data.endswith(b"\r\n"), f"{name}: the last line has no CR LF")
    physical = data.split(b"\r\n")[:-1]
    for number, line in enumerate(physical, 1):
        check(len(line) <= 75, f"{name}:{number}: {len(line)} octets")
        try:
            text = line.decode("utf-8")
        except UnicodeDecodeError as error:
            check(False, f"{name}:{number}: not whole UTF-8 ({error})")
            continue
        raw = [c for c in text if ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F]
        check(not raw, f"{name}:{number}: raw control characters {raw!r}")


def unfolded(data):
    return data.replace(b"\r\n ", b"").split(b"\r\n")[:-1]


def unescaped(value):
    """An RFC 5545 TEXT value read left to right. python3-icalendar 4.0.3
    replaces the escapes one kind after another (and its content lines turn
    "\\," and the like into "%2C" and back), so it reads an escaped backslash
    before n, "," or ";" as a line end or a separator, and splits CATEGORIES
    at escaped commas: for the texts its reading is checked only where they
    hold none of these."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append("\n" if value[i + 1] in "nN" else value[i + 1])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def event_texts(data):
    """(SUMMARY, CATEGORIES) of every event in order, unescaped."""
    texts, current = [], {}
    for line in unfolded(data):
        name, _, value = line.decode("utf-8").partition(":")
        if name in ("SUMMARY", "CATEGORIES"):
            current[name] = unescaped(value)
        elif line == b"END:VEVENT":
            texts.append((current["SUMMARY"], current["CATEGORIES"]))
            current = {}
    return texts


def differences(got, expected):
    apart = sorted(set(got) ^ set(expected))
    return repr(apart[:3])[:400] + (f" and {len(apart) - 3} more" if len(apart) > 3 else "")


def check_with_icalendar_and_dateutil(name, days, path, language, dated_years=None):
    data = ics(days, path, YEARS[0], language, dated_years)
    check_form(name, data)
    check(data == ics(days, path, YEARS[0], language, dated_years), f"{name}: two runs differ")
    check(b"\r\nX-WR-CALNAME:Orlimet\r\n" in data, f"{name}: no calendar name")
    uids = [line for line in unfolded(data) if line.startswith(b"UID:")]
    next_start = 2031 if dated_years is None else YEARS[0] + 1
    later = [line for line in unfolded(ics(days, path, next_start, language, dated_years)) if line.startswith(b"UID:")]
    if dated_years is None:
        check(uids == later and len(set(uids)) == len(uids), f"{name}: UIDs not stable and distinct")
    else:
        # A year later: the same UIDs for the years both hold, new ones only for the year after.
        check(len(set(uids)) == len(uids) and all(b"-2024@" in uid for uid in set(uids) - set(later))
              and all(b"-2031@" in uid for uid in set(later) - set(uids)), f"{name}: dated UIDs move")

    calendar = icalendar.Calendar.from_ical(data.decode("utf-8"))
    check(str(calendar["VERSION"]) == "2.0" and "PRODID" in calendar, f"{name}: calendar header")
    expanded = {year: [] for year in YEARS}
    events = calendar.walk("VEVENT")
    texts = event_texts(data)
    check(len(events) == len(texts) > 0, f"{name}: {len(events)} events, {len(texts)} event texts")
    for event, (summary, group) in zip(events, texts):
        check(event["DTSTAMP"].dt == datetime.datetime(2027, 1, 1, tzinfo=datetime.timezone.utc),
              f"{name}: DTSTAMP {event['DTSTAMP'].to_ical()!r}")
        start = event["DTSTART"].dt
        check(type(start) is datetime.date, f"{name}: DTSTART {start!r} is not a date")
        check(event["DTEND"].dt - start == datetime.timedelta(days=1), f"{name}: not one whole day")
        if dated_years is None:
            rule = rrule.rrulestr(event["RRULE"].to_ical().decode("ascii"),
                                  dtstart=datetime.datetime.combine(start, datetime.time()))
            occurrences = rule.between(datetime.datetime(YEARS[0], 1, 1), datetime.datetime(YEARS[-1], 12, 31),
                                       inc=True)
            check(occurrences and occurrences[0].date() == start, f"{name}: DTSTART {start} is not the first day")
        else:
            check("RRULE" not in event, f"{name}: a dated event recurs")
            occurrences = [datetime.datetime.combine(start, datetime.time())]
        if not set("\\,;%") & set(summary):
            check(str(event["SUMMARY"]) == summary, f"{name}: icalendar reads {str(event['SUMMARY'])!r}")
        for when in occurrences:
            expanded[when.year].append((group, when.timetuple().tm_yday, summary))
    for year in YEARS:
        expected = listing(days, path, year, language)
        check(sorted(expanded[year]) == expected,
              f"{name} {year}: the rules and the listing differ in {differences(expanded[year], expected)}")
    return data


KHAL_CONFIG = """[calendars]
[[days]]
path = {folder}/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
default_timezone = UTC
local_timezone = UTC
[default]
default_calendar = days
[sqlite]
path = {folder}/khal.db
"""


def khal_listing(name, data, days_to_list):
    """khal's own listing of the imported file on each date."""
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(f"{folder}/calendar")
        with open(f"{folder}/config", "w") as config:
            config.write(KHAL_CONFIG.format(folder=folder))
        with open(f"{folder}/days.ics", "wb") as file:
            file.write(data)
        environment = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=folder, XDG_DATA_HOME=folder, TZ="UTC")
        khal = ["khal", "-c", f"{folder}/config"]
        status, _, err = run(khal + ["import", "--batch", "-a", "days", f"{folder}/days.ics"], environment)
        check(status == 0, f"{name}: khal import ended with {status}: {err!r}")
        shown = {}
        for day in days_to_list:
            status, out, err = run(khal + ["list", "--format", "{start-date}\t{title}\t{categories}", day, "1d"],
                                   environment)
            check(status == 0, f"{name}: khal list {day} ended with {status}: {err!r}")
            shown[day] = out.decode("utf-8")
        return shown


def calcurse_listing(name, data, days_to_list):
    """calcurse's own listing of the imported file on each date."""
    with tempfile.TemporaryDirectory() as folder:
        with open(f"{folder}/days.ics", "wb") as file:
            file.write(data)
        environment = dict(os.environ, HOME=folder, TZ="UTC")
        calcurse = ["calcurse", "-D", f"{folder}/data"]
        status, out, err = run(calcurse + ["-i", f"{folder}/days.ics"], environment)
        check(status == 0 and b" 0 skipped" in out, f"{name}: calcurse -i ended with {status}: {out!r} {err!r}")
        shown = {}
        for day in days_to_list:
            status, out, err = run(calcurse + ["--input-datefmt", "4", "-Q", "--from", day, "--days", "1",
                                               "--filter-type", "event", "--format-event", "%m\n"], environment)
            check(status == 0, f"{name}: calcurse -Q {day} ended with {status}: {err!r}")
            shown[day] = out.decode("utf-8")
        return shown


def main():
    days, default_file = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        hostile = f"{folder}/hostile.ini"
        with open(hostile, "wb") as file:
            file.write(hostile_day_file())
        outputs = {}
        for path, title in ((default_file, "default"), (hostile, "hostile")):
            for language in ("en", "ru"):
                outputs[title, language] = check_with_icalendar_and_dateutil(f"{title} {language}", days, path,
                                                                             language)

        for path, title in ((default_file, "default"), (hostile, "hostile")):
            outputs[title, "dated"] = check_with_icalendar_and_dateutil(f"{title} dated", days, path, "en",
                                                                        len(YEARS))

    # Read with the rule dropped, calcurse places each dated day right; day 366 in the leap year only.
    for title, programmer, leap in (("default", "The WORLD PROGRAMMERS' DAY!!!", None),
                                    ("hostile", "Programmer", "Leap day")):
        shown = calcurse_listing(f"{title} dated", outputs[title, "dated"],
                                 ["2027-09-13", "2028-09-12", "2028-12-31", "2029-12-31"])
        for day in ("2027-09-13", "2028-09-12"):
            check(f"\n{programmer}\n" in shown[day], f"calcurse, {title}, on {day}:\n{shown[day]}")
        check(programmer not in shown["2028-12-31"], f"calcurse, {title}: day 256 on 2028-12-31")
        if leap:
            check(leap in shown["2028-12-31"], f"calcurse, {title}: no leap day in 2028:\n{shown['2028-12-31']}")
            check(leap not in shown["2029-12-31"], f"calcurse, {title}: a leap day in 2029")
        print(f"calcurse, the {title} file's dated events:\n" + "".join(shown.values()))
    shown = khal_listing("hostile dated", outputs["hostile", "dated"], ["2028-09-12", "2028-12-31", "2029-12-31"])
    check("2028-09-12\tProgrammer\t" in shown["2028-09-12"], f"khal, dated:\n{shown['2028-09-12']}")
    check("2028-12-31\tLeap day\t" in shown["2028-12-31"], f"khal, dated: no leap day:\n{shown['2028-12-31']}")
    check("Leap day" not in shown["2029-12-31"], f"khal, dated: a leap day in 2029:\n{shown['2029-12-31']}")

    shown = khal_listing("default en", outputs["default", "en"], ["2027-09-13", "2028-09-12", "2028-12-31"])
    for day in ("2027-09-13", "2028-09-12"):
        check(f"{day}\tThe WORLD PROGRAMMERS' DAY!!!\tOrlimet\n" in shown[day], f"khal on {day}:\n{shown[day]}")
    check("2028-09-12" not in shown["2027-09-13"], "khal lists more than one day")
    print("khal, the default file:\n" + "".join(shown.values()))

    shown = khal_listing("hostile en", outputs["hostile", "en"], ["2027-09-13", "2028-12-31", "2029-12-31"])
    # khal shows CATEGORIES half unescaped: only its start is compared.
    check(f"2027-09-13\t{'y' * 66}ЖЖЖЖ\tCom" in shown["2027-09-13"], shown["2027-09-13"])
    check("2027-09-13\tProgrammer\t" in shown["2027-09-13"], shown["2027-09-13"])
    check("2028-12-31\tLeap day\t" in shown["2028-12-31"], f"no leap day in 2028:\n{shown['2028-12-31']}")
    check("Leap day" not in shown["2029-12-31"], f"a leap day in 2029:\n{shown['2029-12-31']}")
    print("khal, the hostile file:\n" + "".join(shown.values()))

    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


sys.exit(main())
