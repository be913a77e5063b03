# bash completion for vokarapro-cli

_vokarapro_cli() {
    local cur prev words cword
    _init_completion || return

    local globals="--port --yes --no --force --quiet --trace --version --help"
    local commands="ports products read write defaults show flash raw simulate help"
    local products="alto basso corno duo ensa pavo1 pavo2 cantor cantor-bus new-product"

    case $prev in
        --port)
            local ports
            ports=$(vokarapro-cli ports 2>/dev/null | sed -n 's/.*(\(COM[0-9]*\))\t.*/\1/p')
            COMPREPLY=($(compgen -W "$ports" -- "$cur"))
            compopt -o filenames
            COMPREPLY+=($(compgen -f -- "$cur"))
            return ;;
        -o|--output|--trace)
            _filedir
            return ;;
        --fault)
            COMPREPLY=($(compgen -W "silent wrong-code bad-checksum hangup extra: junk: trickle: delay:" -- "$cur"))
            compopt -o nospace
            return ;;
        --product)
            COMPREPLY=($(compgen -W "$products" -- "$cur"))
            return ;;
        --read)
            COMPREPLY=($(compgen -W "waitread short unchecked fixed:" -- "$cur"))
            return ;;
        --builtin)
            COMPREPLY=($(compgen -W "1 2 3 4 5" -- "$cur"))
            return ;;
    esac

    # The command is the first word that is neither an option nor the value of --port.
    local i command="" position=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --port) ((i++)) ;;
            -*) ;;
            *) if [[ -z $command ]]; then command=${words[i]}; else ((position++)); fi ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$globals $commands" -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        local own=""
        case $command in
            read|defaults) own="-o --output" ;;
            show) own="--product" ;;
            flash) own="--builtin" ;;
            raw) own="--timeout --baud --expect --read" ;;
            simulate) own="--fault --pace" ;;
        esac
        COMPREPLY=($(compgen -W "$own $globals" -- "$cur"))
        return
    fi
    case $command in
        read|write|defaults)
            if ((position == 0)); then COMPREPLY=($(compgen -W "$products" -- "$cur")); else _filedir; fi ;;
        simulate)
            COMPREPLY=($(compgen -W "$products bootloader modem" -- "$cur")) ;;
        raw)
            ((position == 0)) && COMPREPLY=($(compgen -W "short long" -- "$cur")) ;;
        help)
            ((position == 0)) && COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        show|flash)
            _filedir ;;
    esac
} &&
    complete -F _vokarapro_cli vokarapro-cli
