"""The short stories: The Star Seller (also in Arabic) and three one-scene stories."""
import cast
from storykit import Episode, T

VARIABLES = [("player_name", "string", "Asha"), ("gender", "string", "female"), ("choice", "string", "")]


def short(story, episode_id, title, description, languages):
    ep = Episode(story, episode_id, {"Title": title, "Description": description, "Languages": languages,
                                     "IsFree": True, "Ads": 0}, VARIABLES)
    ep.languages = languages
    return ep


def star_seller():
    ep = short("the-star-seller", "ep1-the-star-seller",
               {"en": "The Star Seller", "hi": "तारों का सौदागर", "ar": "بائع النجوم"},
               {"en": "On the coldest night of the year, a boy sells stars by the moon.",
                "hi": "साल की सबसे ठंडी रात, चाँद के नीचे एक लड़का तारे बेचता है।",
                "ar": "في أبرد ليالي السنة، يبيع فتى النجوم تحت ضوء القمر."}, ["en", "hi", "ar"])
    intro = ep.chunk("intro", checkpoints=1)
    cast.moods(intro)
    cast.person(intro, "noor")
    cast.person(intro, "tariq")
    cast.inventory_item(intro, "star", T("A fallen star", hi="टूटा हुआ तारा", ar="نجمة ساقطة"), "item-star")
    b = intro.block("Dunes")
    b.music("theme-rain", 0.5)
    b.show("bg-desert", fade=1.2)
    b.narrate(T("The desert is silver under a full moon, and the sand is cold enough to sing.",
                hi="पूरे चाँद के नीचे रेगिस्तान चाँदी-सा चमक रहा है, और रेत इतनी ठंडी है कि गुनगुनाने लगे।",
                ar="الصحراء فضّية تحت البدر، والرمل بارد حتى يكاد يغنّي."))
    b.say("tariq", T("Stars! Fresh stars! Caught this very evening above the dunes!",
                     hi="तारे! ताज़ा तारे! आज शाम ही टीलों के ऊपर से पकड़े हैं!",
                     ar="نجوم! نجوم طازجة! اصطدتها هذا المساء فوق الكثبان!"), "happy")
    b.say("noor", T("Tariq, nobody can catch a star. You are selling pebbles wrapped in lantern light.",
                    hi="तारिक़, कोई तारा नहीं पकड़ सकता। तुम लालटेन की रोशनी में लिपटे कंकड़ बेच रहे हो।",
                    ar="يا طارق، لا أحد يستطيع أن يصطاد نجمة. أنت تبيع حصى ملفوفة بضوء الفانوس."), "neutral")
    b.say("tariq", T("Then why is this one warm, Noor? Hold it and tell me it is a pebble.",
                     hi="तो फिर यह वाला गरम क्यों है, नूर? इसे हाथ में लेकर कहो कि यह कंकड़ है।",
                     ar="إذن لماذا هذه دافئة يا نور؟ أمسكيها وقولي لي إنها حصاة."), "surprised")
    b.vesk("pick_up_item", {"item": "inventoryitem:star"})
    b.sound("chime", 0.8)
    b.say("noor", T("It is warm. And it hums, like my grandmother's tea kettle.",
                    hi="यह सचमुच गरम है। और गुनगुनाता है, मेरी दादी की चाय की केतली की तरह।",
                    ar="إنها دافئة فعلًا. وتدندن، مثل إبريق شاي جدتي."), "surprised")
    keep, free = intro.block("Keep"), intro.block("Free")
    b.menu(T("Keep the star", hi="तारा अपने पास रखें", ar="احتفظي بالنجمة"), keep)
    b.menu(T("Give it back to the sky", hi="इसे आसमान को लौटा दें", ar="أعيديها إلى السماء"), free)
    keep.set("choice", "keep")
    keep.say("tariq", T("A wise buyer! It will light your tent every winter.",
                        hi="समझदार ग्राहक! यह हर सर्दी तुम्हारा तंबू रोशन करेगा।",
                        ar="مشترية حكيمة! ستضيء خيمتك في كل شتاء."), "happy")
    keep.end_intro("Ending")
    free.set("choice", "free")
    free.vesk("drop_item", {"item": "inventoryitem:star"})
    free.say("noor", T("Go home, little star. The sky is missing you.",
                       hi="घर जाओ, नन्हे तारे। आसमान तुम्हें याद कर रहा है।",
                       ar="عودي إلى بيتك أيتها النجمة الصغيرة. السماء تشتاق إليك."), "happy")
    free.end_intro("Ending")
    main = ep.chunk("main")
    e = main.block("Ending")
    e.if_("choice", "free")
    e.narrate(T("The star rises slowly and settles back between two old friends in the sky.",
                hi="तारा धीरे-धीरे ऊपर उठता है और आसमान में दो पुराने दोस्तों के बीच जा बैठता है।",
                ar="ترتفع النجمة ببطء وتستقر من جديد بين صديقتين قديمتين في السماء."))
    e.else_()
    e.narrate(T("Noor tucks the star into her scarf. All the way home, her footsteps glow.",
                hi="नूर तारे को अपने दुपट्टे में छिपा लेती है। घर तक पूरे रास्ते उसके क़दम चमकते रहते हैं।",
                ar="تخبّئ نور النجمة في وشاحها. وطوال الطريق إلى البيت، تتوهّج خطواتها."))
    e.end()
    e.say("tariq", T("Come back tomorrow! I am told the moon is having a sale.",
                     hi="कल फिर आना! सुना है चाँद पर सेल लगने वाली है।",
                     ar="عودي غدًا! سمعت أن القمر سيقيم تخفيضات."), "happy")
    e.checkpoint(1)
    e.finish_episode()
    return ep


def one_scene(story, episode_id, title, description, background, music, lines, choice):
    ep = short(story, episode_id, title, description, ["en", "hi"])
    intro = ep.chunk("intro", checkpoints=1)
    cast.moods(intro)
    cast.person(intro, "meera")
    cast.person(intro, "kabir")
    b = intro.block("Scene")
    b.music(music, 0.5)
    b.show(background, fade=1.0)
    for who, mood, text in lines:
        if who:
            b.say(who, text, mood)
        else:
            b.narrate(text)
    (first, first_reply), (second, second_reply) = choice
    one, two, close = intro.block("One"), intro.block("Two"), intro.block("Close")
    b.menu(first, one)
    b.menu(second, two)
    for block, (who, mood, text) in ((one, first_reply), (two, second_reply)):
        block.say(who, text, mood)
        block.call(close, "StopThenCall")
    close.checkpoint(1)
    close.end_intro("End")
    main = ep.chunk("main")
    main.block("End").finish_episode()
    return ep


def lighthouse_cat():
    return one_scene(
        "the-lighthouse-cat", "ep1-one-stormy-night",
        {"en": "One Stormy Night", "hi": "एक तूफ़ानी रात"},
        {"en": "The lighthouse keeper's cat has opinions about ships.", "hi": "प्रकाशस्तंभ वाले की बिल्ली की जहाज़ों के बारे में अपनी राय है।"},
        "bg-lighthouse", "theme-rain", [
            (None, None, T("Waves hammer the rocks. High above, the great lamp turns and turns.",
                           hi="लहरें चट्टानों पर हथौड़े की तरह पड़ रही हैं। बहुत ऊपर बड़ा दीया घूमता जा रहा है।")),
            ("kabir", "surprised", T("Meera, the cat is sitting on the logbook again. She won't let me write anything.",
                                     hi="मीरा, बिल्ली फिर से लॉगबुक पर बैठ गई है। मुझे कुछ लिखने ही नहीं दे रही।")),
            ("meera", "happy", T("She's the real keeper. She knows a ship is coming before the lamp does.",
                                 hi="असली रखवाली तो वही करती है। दीये से पहले उसे पता चल जाता है कि जहाज़ आ रहा है।")),
            ("kabir", "neutral", T("Then what is she staring at? The sea is empty.",
                                   hi="तो वह घूर किसे रही है? समंदर तो ख़ाली है।")),
            (None, None, T("Far out, a small light blinks. Once, twice. A fishing boat, lost in the rain.",
                           hi="दूर कहीं एक छोटी-सी रोशनी टिमटिमाती है। एक बार, दो बार। बारिश में भटकी एक मछली-नाव।")),
        ], [
            (T("Ring the fog bell", hi="कोहरे की घंटी बजाएँ"),
             ("kabir", "happy", T("Ding! Ding! The boat turns towards us. The cat looks very pleased with herself.",
                                 hi="टन! टन! नाव हमारी ओर मुड़ती है। बिल्ली अपने आप से बहुत ख़ुश लग रही है।"))),
            (T("Signal with the lamp", hi="दीये से इशारा करें"),
             ("meera", "happy", T("Three long flashes: this way, friend. The boat answers, and the cat finally moves off the book.",
                                 hi="तीन लंबी चमक: इधर आओ, दोस्त। नाव जवाब देती है, और बिल्ली आख़िरकार किताब से उतर जाती है।"))),
        ])


def kites():
    return one_scene(
        "kites-over-kesarpur", "ep1-one-golden-evening",
        {"en": "One Golden Evening", "hi": "एक सुनहरी शाम"},
        {"en": "A kite battle on the rooftops, and a string that will not break.", "hi": "छतों पर पतंगों की जंग, और एक डोर जो टूटती नहीं।"},
        "bg-rooftop", "theme-festival", [
            (None, None, T("Every rooftop in Kesarpur has a kite in the air, and every kite wants to win.",
                           hi="केसरपुर की हर छत से एक पतंग उड़ रही है, और हर पतंग जीतना चाहती है।")),
            ("meera", "happy", T("The teal one is mine. Nani put glass powder on the string when I wasn't looking.",
                                 hi="हरी-नीली वाली मेरी है। मेरी नज़र बचाकर नानी ने डोर पर काँच का मांझा चढ़ा दिया।")),
            ("kabir", "neutral", T("The red one belongs to the sweet seller. He has never lost a kite in his life.",
                                   hi="लाल वाली मिठाई वाले की है। उन्होंने ज़िंदगी में कभी पतंग नहीं हारी।")),
            ("meera", "surprised", T("It's coming right at us! Kabir, hold the spool!",
                                     hi="वह सीधी हमारी तरफ़ आ रही है! कबीर, चरखी पकड़ो!")),
        ], [
            (T("Pull hard", hi="ज़ोर से खींचें"),
             ("kabir", "surprised", T("Snap! The red kite drifts away over the market. The whole street cheers.",
                                     hi="कट! लाल पतंग बाज़ार के ऊपर बहती चली जाती है। पूरी गली ख़ुशी से चिल्ला उठती है।"))),
            (T("Let the string run", hi="डोर ढीली छोड़ें"),
             ("meera", "happy", T("Both kites climb and climb until they are just two dots in the gold. Nobody wins. Perfect.",
                                 hi="दोनों पतंगें चढ़ती ही जाती हैं, जब तक सुनहरे आसमान में बस दो बिंदु न रह जाएँ। कोई नहीं जीतता। बढ़िया।"))),
        ])


def backwards_clock():
    return one_scene(
        "the-backwards-clock", "ep1-one-strange-midnight",
        {"en": "One Strange Midnight", "hi": "एक अजीब आधी रात"},
        {"en": "At midnight the tower clock starts to run the wrong way.", "hi": "आधी रात को घंटाघर की घड़ी उल्टी चलने लगती है।"},
        "bg-clocktower", "theme-rain", [
            (None, None, T("The clock strikes twelve. Then eleven. Then ten.",
                           hi="घड़ी बारह बजाती है। फिर ग्यारह। फिर दस।")),
            ("kabir", "surprised", T("It's running backwards! Mr. Dutta will never believe this.",
                                     hi="यह उल्टी चल रही है! दत्ता जी कभी यक़ीन नहीं करेंगे।")),
            ("meera", "neutral", T("Look at the bakery. The bread is turning back into dough.",
                                   hi="बेकरी की तरफ़ देखो। डबलरोटियाँ फिर से गुँधा हुआ आटा बनती जा रही हैं।")),
            ("kabir", "sad", T("If it reaches yesterday, we'll have to do the exam again.",
                               hi="अगर यह कल तक पहुँच गई, तो हमें इम्तिहान फिर से देना पड़ेगा।")),
        ], [
            (T("Stop the pendulum", hi="पेंडुलम रोकें"),
             ("kabir", "happy", T("Got it! The hands shiver and stop at midnight. Tomorrow is safe, exam and all.",
                                 hi="रोक दिया! सुइयाँ काँपकर आधी रात पर थम जाती हैं। कल सुरक्षित है, इम्तिहान समेत।"))),
            (T("Let it run a little", hi="थोड़ी देर चलने दें"),
             ("meera", "happy", T("Just until the bakery smells like this morning again. Then we stop it. Promise.",
                                 hi="बस तब तक, जब तक बेकरी से फिर आज सुबह वाली ख़ुशबू न आने लगे। फिर रोक देंगे। पक्का।"))),
        ])


STORIES = {"the-star-seller": [star_seller], "the-lighthouse-cat": [lighthouse_cat], "kites-over-kesarpur": [kites],
           "the-backwards-clock": [backwards_clock]}
