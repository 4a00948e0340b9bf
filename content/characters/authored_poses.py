"""Seats arranged further in the pose-authoring tool, as it printed them (P in `brondix pose-author`).

make_content.py writes each in place of the generated seat for the same vehicle and pose. Only limbs
that hold nothing are turned, so the grips and rests built from the generated seat still meet the
hands and feet.
"""

AUTHORED = [
    # pose-author --vehicle 1 --pose 1: the head turned up 10 degrees, the waving forearm raised 15.
    dict(vehicle=1, pose=1,
         record={"Vehicle":"1","Arrow":"0:0.4:0","Spine1":"0:0:4","Spine2":"0:0:2","Spine3":"0:0:0","Head":"0:0:18","ArmLU":"0:0:30","ArmLL":"0:0:35","ArmRU":"0:0:210","ArmRL":"0:0:265","LegLU":"0:0:88","LegLL":"0:0:4","FootL":"0:0:279","LegRU":"0:0:84","LegRL":"0:0:358","FootR":"0:0:273","Spine1T":"-0.0098:0.1397:0","Spine2T":"-0.0244:0.4192:0","Spine3T":"-0.0293:0.6991:0","HeadT":"-0.0544:1.0174:0","ArmLUT":"-0.1143:0.9364:0","ArmLLT":"-0.3219:1.1864:0","ArmRUT":"0.0557:0.6419:0","ArmRLT":"0.3001:0.4808:0","LegLUT":"0.2199:-0.0077:0","LegLLT":"0.4544:-0.2248:0","FootLT":"0.5678:-0.4187:0","LegRUT":"0.2188:-0.023:0","LegRLT":"0.4303:-0.2559:0","FootRT":"0.5228:-0.4605:0"}),
]
