#!/usr/bin/env bash
# The real window's cost per frame, measured in the window itself rather than offscreen (the
# offscreen path draws into plain memory and never shows what a window costs). Plays one attempt
# with `brondix sim --window` at each window size and reads the game's own per-frame statistics
# (BRONDIX_FRAME_STATS: the process's CPU time per presented frame, split into user and kernel).
#
#   xvfb-run -a -s "-screen 0 1920x1080x24" scripts/measure-window.sh [--shots DIR] [--stats DIR] [--runs N] [--level N] [SIZE...]
#
# It plays the flat test level, so figures stay comparable as levels change; --level N plays level N.
# SIZE is WIDTHxHEIGHT (default 1280x720 1920x1080; the X screen must hold it). Without a display the
# script starts itself under that xvfb-run. The window is resized while the power bar is held (300
# frames); flight is every frame from the throw (the first frame the camera moves) to the end panel.
# Prints, per size and run: the first frame's time, the frame rate and the median and 95th percentile
# of CPU per frame during flight, the aiming frames before the throw apart, and the X server's own CPU
# per frame (a mean over the run) when it runs on this machine. --shots DIR writes
# screenshots of the window 1 s and 2 s after the throw (by the clock in the statistics), and 2.5 s
# after start, while aiming; --stats DIR keeps the raw statistics.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
bin="${BRONDIX_BIN:-$root/build/app/brondix}"
[ -x "$bin" ] || { echo "measure-window.sh: no $bin (run scripts/build.sh)" >&2; exit 1; }
for tool in xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "measure-window.sh: $tool is needed" >&2; exit 1; }
done
exec python3 - "$bin" "$@" <<'EOF'
import os, statistics, subprocess, sys, tempfile, time

bin_path, args = sys.argv[1], sys.argv[2:]
shots = stats_dir = None
runs = 1
level = ['--map-template', 'levels/test_level']  # the figures stay comparable; --level N measures a level
sizes = []
while args:
    a = args.pop(0)
    if a in ('--shots', '--stats', '--runs', '--level') and not args:
        sys.exit(f'measure-window.sh: {a} needs a value')
    if a == '--shots':
        shots = args.pop(0)
    elif a == '--stats':
        stats_dir = args.pop(0)
    elif a == '--runs':
        runs = int(args.pop(0))
    elif a == '--level':
        level = ['--level', args.pop(0)]
    elif 'x' in a:
        sizes.append(tuple(int(v) for v in a.split('x')))
    else:
        sys.exit(f'measure-window.sh: unknown argument {a}')
sizes = sizes or [(1280, 720), (1920, 1080)]
for d in (shots, stats_dir):
    if d:
        os.makedirs(d, exist_ok=True)
work = stats_dir or tempfile.mkdtemp()

def rows_of(path):
    first, rows = None, []
    try:
        lines = open(path).read().splitlines()
    except FileNotFoundError:
        return None, []
    for line in lines:
        f = line.split()
        if line.startswith('# first_frame_ms') and len(f) == 3:
            first = float(f[2])
        elif not line.startswith('#') and len(f) == 9:
            rows.append([float(v) for v in f])
    return first, rows

def throw_index(rows):
    for i in range(1, len(rows)):
        if abs(rows[i][7] - rows[i - 1][7]) > 1e-4 or abs(rows[i][8] - rows[i - 1][8]) > 1e-4:
            return i
    return None

def pct(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))]

def server_pid():
    # The X server of this display, when it runs here (as under xvfb-run): its CPU is counted apart.
    display = os.environ.get('DISPLAY', '').split('.')[0]
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            argv = open(f'/proc/{pid}/cmdline', 'rb').read().split(b'\0')
        except OSError:
            continue
        if argv and os.path.basename(argv[0].decode(errors='replace')) in ('Xvfb', 'Xorg', 'X') and \
                display.encode() in argv:
            return pid
    return None

def cpu_ms(pid):
    try:
        f = open(f'/proc/{pid}/stat').read().rsplit(')', 1)[1].split()
    except (OSError, TypeError):
        return None
    return (int(f[11]) + int(f[12])) * 1000 / os.sysconf('SC_CLK_TCK')

server = server_pid()

def shoot(win, name):
    subprocess.run(['import', '-window', win, os.path.join(shots, name)], check=False)

for w, h in sizes:
    for run in range(1, runs + 1):
        stats = os.path.join(work, f'stats-{w}x{h}-{run}.txt')
        env = dict(os.environ, BRONDIX_FRAME_STATS=stats, BRONDIX_AUDIO='null')
        server_before = cpu_ms(server)
        proc = subprocess.Popen([bin_path, 'sim', '--window', '--hold-frames', '300', '--end-wait', '0'] + level, env=env,
                                stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        win = subprocess.run(['xdotool', 'search', '--sync', '--pid', str(proc.pid), '--name', 'Brondix'],
                             capture_output=True, text=True).stdout.split()[0]
        if (w, h) != (1280, 720):
            # At the screen's corner, so that all of it is on the screen (and in the screenshots).
            subprocess.run(['xdotool', 'windowmove', win, '0', '0', 'windowsize', win, str(w), str(h)], check=True)
        # Screenshots by the game's own clock: the statistics say when the throw came.
        pending = [(-0.5, 'aim'), (1.0, 'flight-1s'), (2.0, 'flight-2s')] if shots else []
        while proc.poll() is None and pending:
            _, rows = rows_of(stats)
            t = throw_index(rows)
            now = rows[-1][1] if rows else 0
            if pending[0][0] < 0 and now >= 2500:  # the bar is held for 300 frames, 3.3 s or more
                shoot(win, f'{pending.pop(0)[1]}-{w}x{h}.png')
            elif t is not None and pending and pending[0][0] >= 0 and now - rows[t][1] >= pending[0][0] * 1000:
                shoot(win, f'{pending.pop(0)[1]}-{w}x{h}.png')
            time.sleep(0.01)
        err = proc.communicate()[1]
        if proc.returncode != 0:
            sys.exit(f'measure-window.sh: brondix exited with {proc.returncode}:\n{err}')
        server_after = cpu_ms(server)
        first, rows = rows_of(stats)
        t = throw_index(rows)
        sized = [r for r in rows if (r[5], r[6]) == (w, h)]
        if t is None or not sized:
            sys.exit(f'measure-window.sh: no flight at {w}x{h} in {stats}')
        flight = [r for r in rows[t:] if (r[5], r[6]) == (w, h)]
        aim = [r for r in rows[:t] if (r[5], r[6]) == (w, h)]
        cpu = [r[2] for r in flight]
        fps = (len(flight) - 1) / ((flight[-1][1] - flight[0][1]) / 1000) if len(flight) > 1 else 0
        line = (f'{w}x{h} run {run}: first frame {first:.1f} ms; flight {len(flight)} frames at {fps:.1f} fps, '
                f'CPU per frame median {statistics.median(cpu):.2f} ms, p95 {pct(cpu, 95):.2f} ms '
                f'(mean user {statistics.mean(r[3] for r in flight):.2f}, kernel {statistics.mean(r[4] for r in flight):.2f} ms)')
        if aim:
            line += f'; aiming {len(aim)} frames: median {statistics.median(r[2] for r in aim):.2f} ms, p95 {pct([r[2] for r in aim], 95):.2f} ms'
        if server_before is not None and server_after is not None and rows:
            # Ticks of the kernel's clock, so a mean over the whole run, shots included.
            line += f'; X server {(server_after - server_before) / len(rows):.2f} ms per frame (mean, whole run)'
        print(line, flush=True)
EOF
