# bash completion for tavu                                        -*- shell-script -*-
#
# A word that begins with "-" completes to tavu's option words; any other word to a file name,
# the .txt files (and directories) first, every file when no .txt file matches. The colour
# words and -z take their ball numbers joined to the word (-be17, -z19-27), so no blank
# follows them.

_tavu() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local words="-V -VC -1- -3 -a -b3 -be -bl -c1 -c2 -c3 -c3b -c4 -c5 -c6 -c6b -c7 -e -e- -gr -m
    -na -o -p- -pu -q -r- -re -s- -t -ye -z --csv --help --tiers --version"
  local IFS=$'\n'
  COMPREPLY=()

  if [[ $cur == -* ]]; then
    IFS=$' \t\n'
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
    if [[ ${#COMPREPLY[@]} -eq 1 ]]; then
      case ${COMPREPLY[0]} in
        -be | -bl | -gr | -na | -pu | -re | -ye | -z) compopt -o nospace 2>/dev/null ;;
      esac
    fi
    return 0
  fi

  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -f -X '!*.txt' -- "$cur") $(compgen -d -X '*.txt' -- "$cur"))
  if [[ ${#COMPREPLY[@]} -eq 0 ]]; then
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
  return 0
}

complete -F _tavu tavu
