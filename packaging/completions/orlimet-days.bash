# SPDX-License-Identifier: MIT
# bash completion of orlimet-days: its options, their values, and day files.
_orlimet_days() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  local options="--year --years --lang --upcoming --today --date --ics --notify --help --version -h -V --"
  case $prev in
    --lang) COMPREPLY=($(compgen -W "ru en" -- "$cur")); return ;;
    --year | --years | --date | --upcoming) [[ $prev == --upcoming && $cur != [0-9]* ]] || return ;;
  esac
  case $cur in
    --lang=*) COMPREPLY=($(compgen -W "ru en" -- "${cur#--lang=}")); return ;;
    --*=*) return ;;
    -*) COMPREPLY=($(compgen -W "$options" -- "$cur")); return ;;
  esac
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -f -X '!*.ini' -- "$cur") $(compgen -d -- "$cur"))
}
complete -F _orlimet_days orlimet-days
