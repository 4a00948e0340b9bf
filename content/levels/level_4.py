"""BIG SLIDE BOXING (map 4): the playground slide made longer and steeper, with gloves every few
metres, a flatter run where the punches land, and a lip that drops the body into the yard far below."""
import level_1

EVENING = dict(level_1.PLAY, sky_top="#4f86c9", sky_low="#f3c9a0", far1="#b7a9b8", far2="#9d96ad",
               far1_dots="#ab9caf", far2_dots="#8f87a1", slide="#7a4fc9", slide_dark="#5b37a0", post="#e0823c",
               post_dark="#b8632a")

SLIDE_4 = dict(
    map_id=4, prefix="bigslide_", icon="Big Slide Down", palette=EVENING,
    runs=[(26.0, 26.0), (9.0, 0.0), (24.0, 28.0), (9.0, 0.0), (26.0, 26.0), (9.0, 0.0), (22.0, 30.0), (9.0, 0.0),
          (20.0, 24.0), (9.0, 0.0), (8.0, 4.0)],
    drop=16.0, floor=80.0, presets={2: 0}, punch=800.0, runout_gloves=3,
)


def write(root, materials):
    level_1.slide_level(root, materials, SLIDE_4)
