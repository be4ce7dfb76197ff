# SPDX-License-Identifier: MIT
# fish completion of orlimet-days: its options, their values, and day files.
complete -c orlimet-days -l year -x -d 'The days of this year (1 to 9999)'
complete -c orlimet-days -l years -x -d 'With --ics: dated events for this many years (1 to 100)'
complete -c orlimet-days -l lang -x -a 'ru en' -d 'Russian or English texts'
complete -c orlimet-days -l upcoming -d 'Only the special days from today to N days ahead'
complete -c orlimet-days -l today -d 'The same as --upcoming 0'
complete -c orlimet-days -l date -x -d 'Count from this date (Y-M-D) instead of today'
complete -c orlimet-days -l ics -d 'The days as an iCalendar file'
complete -c orlimet-days -l notify -d 'One desktop notification of today'"'"'s special days'
complete -c orlimet-days -s h -l help -d 'Show the help and end'
complete -c orlimet-days -s V -l version -d 'Show the version and end'
