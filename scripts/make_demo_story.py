#!/usr/bin/env python3
"""Writes the demo story's game.json: the title, three chapters with a choice whose two branches meet
again, an ending that unlocks the gallery's picture, and the plugins menu, history, save, load,
settings and gallery. Every text has an English and a Japanese version. Standard library only; the
output is the same on every run.

Usage: python3 scripts/make_demo_story.py [OUT_FILE]   (default: the demo story's game.json)
"""
import json
import os
import sys

GOLD, WHITE, INK = "#E8C872", "#FFFFFF", "#2A1A0C"
TYPE_MS = 35  # typewriter delay per character


def ja(text):
    return [{"key": "text", "lang": "ja", "value": text}]


def style(left, top, width, height, **more):
    s = {"left": str(left), "top": str(top), "width": str(width), "height": str(height)}
    s.update({k: str(v) for k, v in more.items()})
    return s


def text(cid, en, jp, left, top, width, height, size=40, colour=WHITE, align="center", **more):
    e = {"_cid": cid, "type": "text", "text": en, "style": style(left, top, width, height, fontSize=size,
                                                                  color=colour, textAlign=align)}
    e["style"].update({k: str(v) for k, v in more.items()})
    if jp is not None:
        e["t"] = ja(jp)
    return e


def button(cid, en, jp, left, top, width=480, height=80, size=36, **more):
    e = {"_cid": cid, "type": "btn", "url": "/img/button.png", "text": en,
         "style": style(left, top, width, height, fontSize=size, color=INK, textAlign="center")}
    e["style"].update({k: str(v) for k, v in more.items()})
    if jp is not None:
        e["t"] = ja(jp)
    return e


def img(cid, url, left, top, width, height, **more):
    e = {"_cid": cid, "type": "img", "url": url, "style": style(left, top, width, height)}
    e["style"].update({k: str(v) for k, v in more.items()})
    return e


def backdrop(cid):
    """A translucent full-screen picture that dims what is behind and keeps clicks from it."""
    return img(cid, "/img/dim.png", 0, 0, 1920, 1080)


def on_click(cid, *jobs):
    return {"type": "bind", "element": cid, "event": "click", "jobs": list(jobs)}


def sys_job(command, **args):
    job = {"type": "sys", "command": command}
    if args:
        job["args"] = {k: str(v) for k, v in args.items()}
    return job


def plugin_job(plugin, action):
    return {"type": "plugin", "to": plugin, "action": action}


def show(cid, visible=True, delay=None, **payload):
    job = {"type": "element", "element": cid, "payload": dict(payload)}
    job["payload"]["style"] = dict(job["payload"].get("style", {}), visible="true" if visible else "false")
    if delay is not None:
        job["delay"] = str(delay)
    return job


def db_job(field, value, jp=None):
    job = {"type": "db", "to": field, "from": {"from": value}}
    if jp is not None:
        job["t"] = [{"key": "from.from", "lang": "ja", "value": jp}]
    return job


def if_job(a, op, b, then, otherwise=()):
    job = {"type": "if", "ifs": [{"conds": [{"a": {"from": a}, "b": {"from": b}, "op": op}], "jobs": list(then)}]}
    if otherwise:
        job["else"] = {"jobs": list(otherwise)}
    return job


# ---- the story ------------------------------------------------------------------------------------

SPEAKERS = {
    "mara": ("Mara", "マーラ", "/img/mara.png"),
    "tobin": ("Tobin", "トビン", "/img/tobin.png"),
}

# (speaker, English, Japanese); a chapter is (folder uuid, name, background, transition, pages).
CH1 = [
    ("mara", "The lantern on the hill has gone dark for the first time in a hundred years.",
     "丘の上のランタンが、百年ぶりに消えてしまった。"),
    ("tobin", "Then someone has to climb up there tonight. I suppose that means us.",
     "なら今夜、誰かが登らないと。つまり僕たちだね。"),
    ("mara", "My grandmother kept it burning every night of her life.", "祖母は生涯、毎晩あの火を守っていた。"),
    ("tobin", "And now the keeper is you. Do you have the old key?", "そして今は君が番人だ。古い鍵は持ってる？"),
    ("mara", "Right here, on its red string. It is colder than it should be.",
     "ここに、赤い紐につけて。思ったより冷たい。"),
    ("tobin", "The sun is almost down. We should leave before the fog comes in.",
     "もうすぐ日が沈む。霧が来る前に出よう。"),
    ("tobin", "I packed bread, a blanket and the box of long matches.", "パンと毛布と、長いマッチの箱を詰めたよ。"),
    ("mara", "Two ways lead up the hill, and neither is kind at night.", "丘へ登る道は二つ。どちらも夜はやさしくない。"),
]
CHOICE = ("mara", "Which way do we climb?", "どちらの道で登る？")
BRAVE = [
    ("mara", "We take the steep path through the forest. The wind pushes at our backs the whole way.",
     "森を抜ける急な道を行く。風がずっと背中を押してくる。"),
    ("tobin", "Mind the roots! I can barely see my own feet.", "根っこに気をつけて！自分の足も見えないよ。"),
    ("mara", "Hold on to my sleeve. The trees thin out just ahead.", "私の袖をつかんで。この先で木がまばらになる。"),
    ("tobin", "There, the old stone steps. We are nearly at the top.", "ほら、古い石段だ。もうすぐ頂上だよ。"),
]
CAREFUL = [
    ("tobin", "We follow the old road around the hill. It is slow, but nobody falls.",
     "丘をまわる古い道を行く。遅いけれど、誰も転ばない。"),
    ("mara", "Listen. The crickets have stopped singing.", "聞いて。コオロギが鳴きやんだ。"),
    ("tobin", "Only the fog, I hope. Keep walking, and keep talking.", "霧のせいだといいけど。歩き続けて、話し続けよう。"),
    ("mara", "The road bends once more, and then the stone steps begin.", "道がもう一度曲がると、石段が始まる。"),
]
CH2 = [
    ("mara", "The lantern tower. Whichever way we came, we are here at last.",
     "ランタンの塔。どの道を来ても、やっと着いた。"),
    ("tobin", "The door is open. Someone has been here before us.", "扉が開いている。誰かが先に来たんだ。"),
    ("mara", "No. The wind opened it. Look at the leaves on the floor.", "違う。風が開けたの。床の落ち葉を見て。"),
    ("tobin", "The glass is whole and the oil is full. Why did it go out?", "ガラスは割れてないし油もいっぱい。なぜ消えたんだろう？"),
    ("mara", "Grandmother said the flame needs a keeper who believes in it.",
     "祖母は言っていた。炎には、それを信じる番人が必要だと。"),
    ("tobin", "Then believe in it. I will hold the matches.", "なら信じて。マッチは僕が持つよ。"),
    ("mara", "The key turns. Something deep inside the lantern clicks.", "鍵が回る。ランタンの奥で何かがカチリと鳴った。"),
    ("mara", "Light is gathering in the glass, as if it were waiting for us.", "ガラスの中に光が集まっていく。私たちを待っていたみたい。"),
    ("tobin", "Now, Mara. Strike it now!", "今だ、マーラ。火をつけて！"),
]
ENDING = [
    ("mara", "The wick catches. Below us, every window in the village lights up in answer.",
     "芯に火が灯る。眼下で、村じゅうの窓が応えるように明るくなる。"),
    ("tobin", "A hundred years, and one more night. Well done, keeper.", "百年と、もう一晩。よくやったね、番人さん。"),
    ("mara", "The End.", "おわり"),
]

PAGE_ELEMENTS_TOP = 730


def page(uuid, seq, parent, speaker, en, jp, background, prev_speaker=None, extra=(), before_mount=(),
         scene_type="default", music=None, voice=None):
    name_en, name_jp, figure = SPEAKERS[speaker]
    elements = [{"_cid": "bg", "type": "bg", "url": background}]
    if music:
        elements.append({"_cid": music[0], "type": "music", "url": music[1], "autoplay": "true", "repeat": "-1",
                         "volume": "0.8", "stopTypeList": ["music"], "fadeIn": {"isActive": "true", "duration": "1500"}})
    if voice:
        elements.append({"_cid": voice[0], "type": "voice", "url": voice[1], "autoplay": "true",
                         "stopTypeList": ["voice"]})
    speaker_el = img("speaker", figure, 1250, 250, 500, 800)
    if speaker != prev_speaker:
        speaker_el["effects"] = [{"type": "animate", "for": "fadeIn", "fromAlpha": "0", "toAlpha": "1",
                                  "tweenConfig": {"duration": "400"}}]
    elements.append(speaker_el)
    elements.append(img("panel", "/img/panel.png", 100, PAGE_ELEMENTS_TOP, 1720, 320))
    name = text("name", name_en, name_jp, 160, 760, 800, 60, size=44, colour=GOLD, align="left")
    name["for"] = "title"
    elements.append(name)
    line = text("line", en, jp, 160, 840, 1600, 180, align="left")
    line["for"] = "content"
    line["effects"] = [{"type": "animate", "for": "typewriter", "tweenConfig": {"delay": str(TYPE_MS)}}]
    elements.append(line)
    elements.extend(extra)
    # The continue marker: hidden while the line types, then it fades in and bobs until the click.
    typing = TYPE_MS * max(len(en), len(jp)) + 300
    elements.append({"_cid": "marker", "type": "animation", "url": "/sheet/marker.png",
                     "animation": {"interval": "120"},
                     "style": style(1740, 990, 40, 40, opacity="0"),
                     "effects": [{"type": "animate", "for": "fadeIn", "fromAlpha": "0", "toAlpha": "1",
                                  "tweenConfig": {"delay": str(typing), "duration": "200"}}]})
    scene = {"uuid": uuid, "name": name_en, "type": scene_type, "seq": seq, "parent_uuid": parent,
             "elements": elements}
    if before_mount:
        scene["before_mount"] = list(before_mount)
    return scene


def transition(kind, duration, **more):
    effect = {"type": "animate", "for": kind, "tweenConfig": {"duration": str(duration)}}
    effect.update(more)
    return {"type": "sceneTransition", "effects": [effect]}


def chapter(folder, seq, parent, name, pages, background, enter, first_extra=None, prefix=None):
    scenes = [{"uuid": folder, "name": name, "type": "folder", "seq": seq}]
    if parent:
        scenes[0]["parent_uuid"] = parent
    prev = None
    for i, (speaker, en, jp) in enumerate(pages):
        extra = dict(first_extra or {}) if i == 0 else {}
        bm = list(extra.pop("before_mount", []))
        if i == 0 and enter:
            bm.insert(0, enter)
        scenes.append(page(f"{prefix or folder}-{i + 1}", i, folder, speaker, en, jp,
                           extra.pop("background", background), prev, before_mount=bm, **extra))
        prev = speaker
    return scenes


def story_scenes():
    scenes = [title_scene()]
    ch1 = chapter("demo-ch1", 1, None, "Chapter 1", CH1, "/img/bg-dusk.png", transition("fadeIn", 800),
                  first_extra={"music": ("dusk", "/audio/dusk.wav"), "voice": ("mara-line-1", "/audio/mara-1.wav"),
                               "before_mount": [db_job("onStory", 1)]})
    choice_speaker, choice_en, choice_jp = CHOICE
    choice = page("demo-ch1-choice", len(CH1), "demo-ch1", choice_speaker, choice_en, choice_jp, "/img/bg-dusk.png",
                  CH1[-1][0], scene_type="options",
                  extra=[button("brave", "The steep path", "急な森の道", 160, 420),
                         button("careful", "The long road", "遠まわりの道", 160, 540)])
    choice["created_bind"] = [
        on_click("brave", db_job("courage", "brave"), {"type": "scene", "for": "to", "to": "demo-choice", "event": "auto"}),
        on_click("careful", db_job("courage", "careful"),
                 {"type": "scene", "for": "to", "to": "demo-choice", "event": "auto"}),
    ]
    ch1.append(choice)
    scenes += ch1
    scenes.append({"uuid": "demo-choice", "name": "The path", "type": "if", "seq": 2, "before_create": [
        {"type": "scene", "for": "if",
         "ifs": [{"to": "demo-brave", "conds": [{"a": {"from": "$${courage}"}, "b": {"from": "brave"}, "op": "="}]}],
         "else": {"to": "demo-careful"}}]})
    scenes += chapter("demo-brave", 0, "demo-choice", "The forest path", BRAVE, "/img/bg-forest.png",
                      transition("fadeIn", 600))
    scenes += chapter("demo-careful", 1, "demo-choice", "The old road", CAREFUL, "/img/bg-dusk.png",
                      transition("fadeIn", 600))
    # Both branches go on here: the next top-level scene after the choice.
    scenes += chapter("demo-ch2", 3, None, "Chapter 2", CH2, "/img/bg-night.png",
                      transition("flash", 700, flashColor="#FFF4D8"),
                      first_extra={"music": ("night", "/audio/night.wav")})
    ending = chapter("demo-ending", 4, None, "Ending", ENDING, "/img/cg-1.png", transition("fadeIn", 1200))
    ending[1]["before_mount"][0]["effects"].append(
        {"type": "animate", "for": "shake", "intensity": "0.01", "tweenConfig": {"duration": "500"}})
    ending[1]["elements"].insert(1, {"_cid": "tobin-line", "type": "voice", "url": "/audio/mara-2.wav",
                                     "autoplay": "true", "stopTypeList": ["voice"]})
    scenes += ending
    # After the last page's click: back to the title with a fresh story.
    scenes.append({"uuid": "demo-return", "name": "Back to the title", "type": "stay", "seq": 5,
                   "before_create": [sys_job("reload")]})
    return scenes


def title_scene():
    return {
        # "stay": the title waits for its buttons, also with autoplay on.
        "uuid": "demo-title", "name": "Title", "type": "stay", "seq": 0, "layout": "main",
        "elements": [
            {"_cid": "bg", "type": "bg", "url": "/img/bg-title.png"},
            {"_cid": "theme", "type": "music", "url": "/audio/theme.wav", "autoplay": "true", "repeat": "-1",
             "volume": "0.8", "stopTypeList": ["music"], "fadeIn": {"isActive": "true", "duration": "1500"}},
            {"_cid": "lantern", "type": "animation", "url": "/sheet/lantern.png", "animation": {"interval": "150"},
             "style": style(912, 120, 96, 144)},
            text("heading", "The Lantern Keeper", "ランタンの番人", 0, 300, 1920, 140, size=96, colour="#F4E3B2"),
            text("hint", "Click Begin to start the story", "「はじめる」で物語が始まります", 0, 470, 1920, 60,
                 size=40, colour="#C8C8D8"),
            button("begin", "Begin", "はじめる", 720, 580),
            button("title-load", "Load", "ロード", 720, 680),
            button("title-gallery", "Gallery", "ギャラリー", 720, 780),
            button("title-settings", "Settings", "設定", 720, 880),
            button("title-exit", "Exit", "終了", 720, 980),
        ],
        "created_bind": [
            on_click("begin", {"type": "scene", "for": "to", "to": "demo-ch1", "event": "auto"}),
            on_click("title-load", plugin_job("load", "open")),
            on_click("title-gallery", plugin_job("gallery", "open")),
            on_click("title-settings", plugin_job("settings", "open")),
            on_click("title-exit", sys_job("exit")),
        ],
    }


# ---- the plugins ----------------------------------------------------------------------------------

def plugin(pid, name, elements, binds, **lists):
    p = {"id": pid, "uuid": pid, "name": name, "type": "stay", "elements": elements, "created_bind": binds}
    p.update(lists)
    return p


def heading(cid, en, jp, left, top, width):
    return text(cid, en, jp, left, top, width, 80, size=56, colour=GOLD)


CONFIRM = ("confirm-panel", "confirm-text", "confirm-yes", "confirm-no")


def menu_plugin():
    items = [("menu-history", "History", "履歴"), ("menu-save", "Save", "セーブ"), ("menu-load", "Load", "ロード"),
             ("menu-settings", "Settings", "設定"), ("menu-title", "Title", "タイトルへ"),
             ("menu-exit", "Exit", "終了"), ("menu-close", "Close", "閉じる")]
    elements = [backdrop("menu-dim"), img("menu-panel", "/img/menu.png", 660, 150, 600, 790),
                heading("menu-heading", "Menu", "メニュー", 660, 170, 600)]
    for i, (cid, en, jp) in enumerate(items):
        elements.append(button(cid, en, jp, 720, 270 + i * 92))
    hidden = {"visible": "false"}
    elements += [
        img("confirm-panel", "/img/menu.png", 560, 380, 800, 320, **hidden),
        text("confirm-text", "${confirmText}", None, 560, 420, 800, 80, size=44, **hidden),
        button("confirm-yes", "Yes", "はい", 620, 560, width=320, **hidden),
        button("confirm-no", "No", "いいえ", 980, 560, width=320, **hidden),
    ]
    questions = {"title": ("Return to the title?", "タイトルに戻りますか？"), "exit": ("Quit the demo?", "デモを終了しますか？")}
    confirm = lambda what: [db_job("confirmFor", what), db_job("confirmText", *questions[what])] + [show(c) for c in CONFIRM]
    binds = [
        on_click("menu-dim"),
        on_click("menu-history", plugin_job("history", "open")),
        on_click("menu-save", plugin_job("save", "open")),
        on_click("menu-load", plugin_job("load", "open")),
        on_click("menu-settings", plugin_job("settings", "open")),
        on_click("menu-title", *confirm("title")),
        on_click("menu-exit", *confirm("exit")),
        on_click("menu-close", plugin_job("menu", "close")),
        on_click("confirm-yes", if_job("$${confirmFor}", "=", "exit", [sys_job("exit")], [sys_job("reload")])),
        on_click("confirm-no", *[show(c, False) for c in CONFIRM]),
    ]
    # The menu belongs to the story's pages: opened on the title, it closes at once.
    mounted = [if_job("$${onStory}", "!=", "1", [plugin_job("menu", "close")])]
    return plugin("menu", "Menu", elements, binds, mounted=mounted)


def history_plugin():
    log_style = lambda colour: {"fontSize": "34", "color": colour, "textAlign": "left", "height": "50"}
    elements = [backdrop("history-dim"), img("history-panel", "/img/menu.png", 210, 60, 1500, 960),
                heading("history-heading", "History", "履歴", 210, 80, 1500),
                {"_cid": "history-log", "type": "gameLog", "gameLogFirst": "100", "gameLogOrder": "asc",
                 "style": style(290, 180, 1340, 700),
                 "titleStyle": log_style(GOLD), "contentStyle": log_style(WHITE)},
                button("history-close", "Close", "閉じる", 720, 910)]
    binds = [on_click("history-dim"), on_click("history-close", plugin_job("history", "close"))]
    return plugin("history", "History", elements, binds)


def slot_time(n):
    """A db job that puts the slot's save time, or "Empty", into slotN."""
    at = "${sys.save.updated_at.%d}" % n
    formula = '=IF(LEN("%s")=0,"%s",SUBSTITUTE(LEFT("%s",16),"T"," "))'
    return db_job(f"slot{n}", formula % (at, "Empty", at), formula % (at, "空き", at))


def slots_plugin(pid, en_title, jp_title):
    """The save or the load page: three slots, each with its picture and the time it was saved."""
    elements = [backdrop(f"{pid}-dim"), img(f"{pid}-panel", "/img/menu.png", 160, 140, 1600, 800),
                heading(f"{pid}-heading", en_title, jp_title, 160, 160, 1600)]
    binds = [on_click(f"{pid}-dim")]
    for n in (1, 2, 3):
        left = 250 + (n - 1) * 490
        shot = "$${sys.save.snapshot.%d}" % n
        elements += [
            text(f"{pid}-{n}-label", f"Slot {n}", f"スロット {n}", left, 270, 440, 50, size=36, colour=GOLD),
            img(f"{pid}-{n}-frame", "/img/slot.png", left, 330, 440, 260),
            {"_cid": f"{pid}-{n}", "type": "btn", "url": shot, "text": "", "style": style(left + 28, 352, 384, 216)},
            text(f"{pid}-{n}-time", "${slot%d}" % n, None, left, 610, 440, 50, size=34),
        ]
        if pid == "save":
            # The slot is written a moment after the click, once the page has been captured; delayed
            # jobs start on their own timers, in the order of their delays.
            # "Saved" only when the slot's time has changed.
            at = "$${sys.save.updated_at.%d}" % n
            said = lambda cid: [show(cid), show(cid, False, delay=1900)]
            refresh = [show(f"{pid}-{n}", delay=1000, url=shot), dict(slot_time(n), delay="1000"),
                       show(f"{pid}-{n}-time", delay=1100),
                       dict(if_job(at, "!=", "$${savedAt}", said("save-done"), said("save-failed")), delay="1100")]
            binds.append(on_click(f"{pid}-{n}", db_job("savedAt", at), sys_job("save", key=n), *refresh))
        else:
            binds.append(on_click(f"{pid}-{n}", if_job("$${sys.save.key.%d}" % n, "=", str(n), [sys_job("load", key=n)],
                                                       [show("load-empty"), show("load-empty", False, delay=2000)])))
    note = ("save-done", "Saved", "セーブしました") if pid == "save" else ("load-empty", "Empty slot", "空きスロットです")
    elements.append(text(note[0], note[1], note[2], 160, 700, 1600, 60, size=44, colour=GOLD, visible="false"))
    if pid == "save":
        elements.append(text("save-failed", "Not saved", "セーブできませんでした", 160, 700, 1600, 60, size=44,
                             colour="#FF9A8A", visible="false"))
    elements.append(button(f"{pid}-close", "Close", "閉じる", 720, 820))
    binds.append(on_click(f"{pid}-close", plugin_job(pid, "close")))
    return plugin(pid, en_title, elements, binds, before_mount=[slot_time(n) for n in (1, 2, 3)])


def settings_plugin():
    elements = [backdrop("settings-dim"), img("settings-panel", "/img/menu.png", 360, 90, 1200, 900),
                heading("settings-heading", "Settings", "設定", 360, 110, 1200)]
    binds = [on_click("settings-dim")]
    texts = []
    rows = [("music", "Music", "音楽"), ("sound", "Sound", "効果音"), ("voice", "Voice", "ボイス")]
    for i, (channel, en, jp) in enumerate(rows):
        top = 220 + i * 110
        value = "${sys.env.%s.1}" % channel
        elements += [
            text(f"set-{channel}-label", en, jp, 440, top + 10, 400, 60, size=40, align="left"),
            button(f"set-{channel}-down", "-", None, 900, top, width=120),
            text(f"set-{channel}-value", "${%sText}" % channel, None, 1040, top + 10, 220, 60, size=40),
            button(f"set-{channel}-up", "+", None, 1280, top, width=120),
        ]
        shown = db_job(f"{channel}Text", '=ROUND(%s*100,0)&"%%"' % value)
        texts.append(shown)
        refresh = [shown, show(f"set-{channel}-value")]
        binds += [on_click(f"set-{channel}-down", sys_job(channel, volume="=MAX(0,ROUND(%s-0.1,1))" % value), *refresh),
                  on_click(f"set-{channel}-up", sys_job(channel, volume="=MIN(1,ROUND(%s+0.1,1))" % value), *refresh)]
    auto = "${sys.env.autoplay.1}"
    texts.append(db_job("autoText", '=IF(%s=1,"On","Off")' % auto, '=IF(%s=1,"オン","オフ")' % auto))
    # Every shown value again, in the language now chosen.
    refresh_all = texts + [show(f"set-{c}-value") for c, _, _ in rows] + [show("set-auto")]
    elements += [
        text("set-auto-label", "Autoplay", "オート", 440, 560, 400, 60, size=40, align="left"),
        button("set-auto", "${autoText}", None, 900, 550, width=500),
        text("set-lang-label", "Language", "言語", 440, 670, 400, 60, size=40, align="left"),
        button("set-lang-en", "English", None, 900, 660, width=240),
        button("set-lang-ja", "日本語", None, 1160, 660, width=240),
        button("settings-close", "Close", "閉じる", 720, 860),
    ]
    binds += [on_click("set-auto", sys_job("autoplay", open="=IF(%s=1,0,1)" % auto), *refresh_all),
              on_click("set-lang-en", sys_job("language", code="en"), *refresh_all),
              on_click("set-lang-ja", sys_job("language", code="ja"), *refresh_all),
              on_click("settings-close", plugin_job("settings", "close"))]
    return plugin("settings", "Settings", elements, binds, before_mount=list(texts))


def gallery_plugin():
    elements = [backdrop("gallery-dim"), img("gallery-panel", "/img/menu.png", 360, 140, 1200, 800),
                heading("gallery-heading", "Gallery", "ギャラリー", 360, 160, 1200),
                img("cg-1-frame", "/img/slot.png", 740, 320, 440, 260),
                {"_cid": "cg-1", "type": "btn", "url": "/img/cg-1-thumb.png", "text": "",
                 "style": style(768, 342, 384, 216)},
                img("cg-1-lock", "/img/cg-locked.png", 768, 342, 384, 216, visible="/cgLockTextVisible(1,1,1)"),
                text("cg-1-caption", "Locked", "未開放", 740, 600, 440, 50, size=34,
                     visible="/cgLockTextVisible(1,1,1)"),
                button("gallery-close", "Close", "閉じる", 720, 820),
                img("cg-full", "/img/cg-1.png", 0, 0, 1920, 1080, visible="false")]
    binds = [on_click("gallery-dim"),
             on_click("cg-1", if_job("/cgImgVisible(1,1,1)", "=", "True", [show("cg-full")])),
             on_click("cg-full", show("cg-full", False)),
             on_click("gallery-close", plugin_job("gallery", "close"))]
    return plugin("gallery", "Gallery", elements, binds)


def frames(name, count, w, h):
    return {f"{name}-{i}": {"frame": {"x": i * w, "y": 0, "w": w, "h": h}} for i in range(count)}


# Texts the plugins show, worked out by their db jobs.
SHOWN = ("savedAt", "confirmText", "slot1", "slot2", "slot3", "musicText", "soundText", "voiceText", "autoText")


def game():
    return {
        "dataVersion": 1,
        "app": {
            "uuid": "korvanta-demo-lantern", "name": "The Lantern Keeper", "default_lang": "en",
            "plugins": [{"id": p} for p in ("menu", "history", "save", "load", "settings", "gallery")],
            "meta": {"languages": ["en", "ja"],
                     "langConfigList": [{"code": "en", "short": "EN", "desc": "English"},
                                        {"code": "ja", "short": "JA", "desc": "日本語"}],
                     "t": []},
            "created_at": "2026-12-01T10:00:00Z", "updated_at": "2027-01-04T10:00:00Z",
        },
        "scenes": story_scenes(),
        "cg": [{"uuid": "demo-ending", "name": "The lantern lit", "thumbUrl": "/img/cg-1-thumb.png"}],
        "components": [],
        "db": {"base": {"type": "array", "items": {"type": "object", "properties": {
            "courage": {"type": "string", "maxLength": 16, "default": "brave"},
            "onStory": {"type": "integer", "minimum": 0, "maximum": 1, "default": 0},
            "confirmFor": {"type": "string", "maxLength": 8, "default": ""},
            **{name: {"type": "string", "maxLength": 64, "default": ""} for name in SHOWN},
        }}, "default": [{"id": 1, "courage": "brave", "onStory": 0, "confirmFor": "", **{name: "" for name in SHOWN}}]}},
        "plugins": [menu_plugin(), history_plugin(), slots_plugin("save", "Save", "セーブ"),
                    slots_plugin("load", "Load", "ロード"), settings_plugin(), gallery_plugin()],
        "appMaterials": [
            {"upload": {"path": "/sheet/lantern.png", "meta": {"config": {"frames": frames("lantern", 4, 96, 144)}}}},
            {"upload": {"path": "/sheet/marker.png", "meta": {"config": {"frames": frames("marker", 4, 40, 40)}}}},
        ],
        "store": {"id": 0, "game_pack_type": "official"},
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "demo", "Assets", "AssetBundleResources",
        "game.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(game(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
