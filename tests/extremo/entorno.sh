# Sourced by every check that starts a real program: it gives the program a
# world of its own, so that nothing of the machine's or the user's session
# changes a result.  What a desktop session would lend it instead:
#  - a home, runtime, config, cache and data folder of its own, empty, so no
#    user's Qt, fontconfig or input-method settings are read;
#  - the C.UTF-8 locale, unless a check asks for another;
#  - a session bus of its own that offers no services, so that Qt neither
#    autolaunches one (which forks the program) nor finds an accessibility
#    bus or a desktop portal, whatever the machine has installed;
#  - none of the variables a desktop session exports (window manager, input
#    method, scaling, platform theme, accessibility), nor those that point
#    PROJ, GDAL, QGIS or Python at other data (a grid from the network, say).
# Usage: entorno_propio <scratch folder>; terminar_entorno at the end.
# pantalla_propia <scratch folder> [WIDTHxHEIGHT] adds an X display of its
# own, 1024x768 unless told.

PID_BUS=
PID_PANTALLA=

entorno_propio() {
  local raiz=$1 variable
  mkdir -p "$raiz/hogar" "$raiz/ejecucion" "$raiz/bus"
  chmod 700 "$raiz/ejecucion" "$raiz/bus"
  for variable in $(compgen -e); do
    case "$variable" in
      QT_* | LC_* | XDG_* | GTK_* | KDE_* | GNOME_* | DBUS_* | XMODIFIERS | XAUTHORITY | \
        SESSION_MANAGER | DESKTOP_SESSION | FONTCONFIG_* | LANGUAGE | DISPLAY | WAYLAND_DISPLAY | \
        NO_AT_BRIDGE | ACCESSIBILITY_ENABLED | PROJ_* | GDAL_* | CPL_* | QGIS_* | PYTHON*)
        unset "$variable"
        ;;
    esac
  done
  export HOME=$raiz/hogar
  export XDG_RUNTIME_DIR=$raiz/ejecucion
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
  export LANG=C.UTF-8

  # No <servicedir>: nothing can be activated on this bus.
  cat >"$raiz/bus/sesion.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$raiz/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$raiz/bus/sesion.conf" --nofork --print-address=1 \
    >"$raiz/bus/direccion" 2>"$raiz/bus/registro" &
  PID_BUS=$!
  local i
  for i in $(seq 100); do
    [ -s "$raiz/bus/direccion" ] && break
    sleep 0.05
  done
  [ -s "$raiz/bus/direccion" ] || {
    cat "$raiz/bus/registro" >&2
    echo "the private session bus did not start" >&2
    exit 1
  }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$raiz/bus/direccion")
  export DBUS_SESSION_BUS_ADDRESS
}

# An X display of its own, on a free number, whatever else runs on the
# machine.
pantalla_propia() {
  local raiz=$1 tamano=${2:-1024x768} i
  Xvfb -displayfd 3 -screen 0 "${tamano}x24" -nolisten tcp 3>"$raiz/pantalla" 2>"$raiz/xvfb.log" &
  PID_PANTALLA=$!
  for i in $(seq 200); do
    [ -s "$raiz/pantalla" ] && break
    sleep 0.05
  done
  [ -s "$raiz/pantalla" ] || { cat "$raiz/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$raiz/pantalla")"
}

terminar_entorno() {
  if [ -n "$PID_PANTALLA" ]; then
    kill "$PID_PANTALLA" 2>/dev/null || true
    PID_PANTALLA=
  fi
  if [ -n "$PID_BUS" ]; then
    kill "$PID_BUS" 2>/dev/null || true
    wait "$PID_BUS" 2>/dev/null || true
    PID_BUS=
  fi
}
