# Bash completion for qmview: the long options, the names an encoding
# or ambiguous-width option takes, the summary's keys, and, once the
# options have ended, unit files (*.dat in either case) and the
# directories that may hold them.
#
# The long options and the keys are read from the --help of the very
# qmview being completed, so the lists are always that program's own: an
# option line of the help is indented and begins "--name", "--name=VALUE"
# or "--name[=VALUE]", maybe after a short form ("-q, --quiet"); a key
# line is indented by two blanks under the line "Keys of the summary's
# columns".

# The long options of the qmview at $1, one a line: "--name", or
# "--name=VALUE" for one that takes a value.
_qmview_long_options() {
  local line pattern='^ +(-[A-Za-z0-9], +)?(--[A-Za-z0-9][A-Za-z0-9-]*)(\[?=([A-Z_]+)\]?)?( |$)'
  while IFS= read -r line; do
    if [[ $line =~ $pattern ]]; then
      printf '%s%s\n' "${BASH_REMATCH[2]}" "${BASH_REMATCH[4]:+=${BASH_REMATCH[4]}}"
    fi
  done < <(command "$1" --help 2>/dev/null)
}

# The summary's keys of the qmview at $1, one a line.
_qmview_keys() {
  local line keys=
  while IFS= read -r line; do
    if [[ $line == "Keys of the summary's columns"* ]]; then
      keys=1
    elif [[ -n $keys && $line =~ ^\ \ ([a-z_]+)\  ]]; then
      printf '%s\n' "${BASH_REMATCH[1]}"
    elif [[ -n $keys ]]; then
      return
    fi
  done < <(command "$1" --help 2>/dev/null)
}

# Sets COMPREPLY to the words of $1 (blank-separated) that complete the
# last item of the comma-separated list $2, each with the items before.
_qmview_list_items() {
  local done=
  [[ $2 == *,* ]] && done=${2%,*},
  COMPREPLY=($(compgen -P "$done" -W "$1" -- "${2##*,}"))
  [[ ${#COMPREPLY[@]} -gt 0 ]] && compopt -o nospace 2>/dev/null
}

# The option line ("--name" or "--name=VALUE") that the word $1 (a whole
# name or a beginning of one, without any "=value") stands for: its exact
# name, else the only option that begins with it. Nothing when none or
# more than one do.
_qmview_option_for() {
  local word=$1 option found=
  shift
  for option in "$@"; do
    [[ ${option%%=*} == "$word" ]] && { printf '%s' "$option"; return; }
    if [[ ${option%%=*} == "$word"* ]]; then
      [[ -n $found ]] && return
      found=$option
    fi
  done
  printf '%s' "$found"
}

# Sets COMPREPLY to the values that the option line $1 takes and that
# begin with $2; $3 is the qmview being completed.
_qmview_values() {
  local keys
  case ${1#*=} in
    ENC) COMPREPLY=($(compgen -W "auto sjis cp932 utf-8 utf8" -- "$2")) ;;
    HOW) COMPREPLY=($(compgen -W "auto narrow wide" -- "$2")) ;;
    FORM) COMPREPLY=($(compgen -W "table csv" -- "$2")) ;;
    NAMES) COMPREPLY=($(compgen -W "keys ja" -- "$2")) ;;
    KEYS)
      keys=$(_qmview_keys "$3")
      case ${1%%=*} in
        --sort) _qmview_list_items "$keys $(printf -- '-%s ' $keys)" "$2" ;;
        *)
          _qmview_list_items "$keys" "$2"
          [[ $2 != *,* ]] && COMPREPLY+=($(compgen -W all -- "$2"))
          ;;
      esac
      ;;
    EXPR)
      keys=$(_qmview_keys "$3")
      COMPREPLY=($(compgen -W "$keys" -- "$2"))
      [[ ${#COMPREPLY[@]} -gt 0 ]] && compopt -o nospace 2>/dev/null
      ;;
    *) _qmview_files "$2" all ;;
  esac
}

# Sets COMPREPLY to the unit files and directories beginning with $1; with
# a second argument, to every file and directory.
_qmview_files() {
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  if [[ -n ${2-} ]]; then
    COMPREPLY=($(compgen -f -- "$1"))
  else
    COMPREPLY=($(compgen -f -X '!*.[Dd][Aa][Tt]' -- "$1") $(compgen -d -- "$1"))
  fi
}

_qmview() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]-}
  local -a options
  COMPREPLY=()
  mapfile -t options < <(_qmview_long_options "${COMP_WORDS[0]}")

  # Bash splits "--encoding=ut" into "--encoding", "=" and "ut". Walk the
  # words before the one completed, as qmview reads them: options end at
  # "--", at the first word that begins with neither "/" nor "-", and at
  # one that begins with "/" and holds another "/" (a path).
  local i=1 word option
  while ((i < COMP_CWORD)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -- ]]; then
      _qmview_files "$cur"
      return
    fi
    if [[ $word != [-/]* || ($word == /* && ${word:1} == */*) ]]; then
      _qmview_files "$cur"
      return
    fi
    if [[ $word == --* ]]; then
      option=$(_qmview_option_for "$word" "${options[@]}")
      if [[ ${COMP_WORDS[i + 1]-} == = ]]; then
        # "--name=value": the "=" or the value may be the word completed.
        if ((i + 1 == COMP_CWORD)); then
          [[ $option == *=* ]] && _qmview_values "$option" "" "${COMP_WORDS[0]}"
          return
        elif ((i + 2 == COMP_CWORD)); then
          [[ $option == *=* ]] && _qmview_values "$option" "$cur" "${COMP_WORDS[0]}"
          return
        fi
        ((i += 2))
      elif [[ $option == *=* ]]; then
        # "--name value": the next word is the value.
        if ((i + 1 == COMP_CWORD)); then
          _qmview_values "$option" "$cur" "${COMP_WORDS[0]}"
          return
        fi
        ((i += 1))
      fi
    fi
    ((i += 1))
  done

  case $cur in
    - | --*)
      local names=() option_line
      for option_line in "${options[@]}"; do
        if [[ $option_line == *=* ]]; then
          names+=("${option_line%%=*}=")
        else
          names+=("$option_line")
        fi
      done
      COMPREPLY=($(compgen -W "${names[*]}" -- "$cur"))
      # "--encoding=" waits for its value.
      [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
      ;;
    -*) ;;
    *) _qmview_files "$cur" ;;
  esac
}
complete -F _qmview qmview
