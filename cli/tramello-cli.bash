# SPDX-License-Identifier: GPL-3.0-or-later

# Bash completion of tramello-cli: commands, options, the values of options, file names.
# Commands and options are read from the program's own help, in English (LC_ALL=C), so that they
# are always those of the program being completed: option lines read "--name" for a flag,
# "--name=VALUE" for a free value and "--name=one|two" for a choice.

_tramello_cli_help()
{
    LC_ALL=C "$@" --help 2>/dev/null
}

_tramello_cli_commands()
{
    _tramello_cli_help "$1" | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p'
}

_tramello_cli()
{
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_tramello_cli_commands "$program") help --help --version" -- "$cur")
        return 0
    fi
    local command=${COMP_WORDS[1]}
    if [[ $command == help ]]; then
        ((COMP_CWORD == 2)) && mapfile -t COMPREPLY < <(compgen -W "$(_tramello_cli_commands "$program")" -- "$cur")
        return 0
    fi
    local help options
    help=$(_tramello_cli_help "$program" "$command") || return 0
    options=$(sed -n 's/^ *\(-[a-zA-Z], \)\{0,1\}\(--[a-z][a-z-]*\(=[^ ]*\)\{0,1\}\)  .*/\2/p' <<<"$help")

    local i operandsOnly=0
    for ((i = 2; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && operandsOnly=1
    done

    if ((!operandsOnly)); then
        # The value of an option: "--lang fr" or "--lang=fr", which bash may cut at the "=".
        local option= value=$cur prefix=
        if [[ $cur == = ]]; then
            option=$prev value=
        elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
            option=${COMP_WORDS[COMP_CWORD - 2]}
        elif [[ $cur == --*=* ]]; then
            option=${cur%%=*} value=${cur#*=} prefix=$option=
        elif [[ $prev == --* ]]; then
            option=$prev
        fi
        local declared
        declared=$(grep -m 1 -e "^$option=" <<<"$options")
        if [[ -n $option && -n $declared ]]; then
            local values=${declared#*=}
            if [[ $values == *'|'* ]]; then
                mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "${values//|/ }" -- "$value")
            fi
            # A free value (a pattern, a separator) has nothing to offer.
            return 0
        fi
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$(sed 's/=.*//' <<<"$options")" -- "$cur")
            return 0
        fi
    fi

    # Operands: files and folders, unless the last word of the usage says they are patterns.
    if [[ $(sed -n 's/^Usage: .* //p' <<<"$help") != *PATTERN* ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
    return 0
}

complete -F _tramello_cli tramello-cli
