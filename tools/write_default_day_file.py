#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes resources/days.ini, the built-in default day file.

The bytes are Windows-1251 with CR LF line ends and no final line end, as the
program has always shipped them. Run from anywhere; the output path is fixed
relative to this script. The result is deterministic.
"""

import os

HEADER_RUSSIAN = [
    ";Этот файл задаёт даты, которые показывает программа.",
    ";Его можно править как угодно в любом текстовом",
    ";редакторе.",
    ";",
    ";Правила просты:",
    ";[Группа дней]",
    ";номер_дня1=Описание дня1",
    ";номер_дня2=Описание дня2",
    ";",
    ";Первая секция может называться DefaultLanguage. Она",
    ";содержит значение вроде Language=English и не",
    ";показывается как группа дней. Она нужна, чтобы",
    ";программа сразу после запуска перешла на английский.",
    ";",
    ";Чтобы задать названия и описания по-русски и",
    ";по-английски, пишите сначала русскую часть, а затем,",
    ";после знака \"#\", английскую.",
    ";",
    ";Если у вас есть свои даты и описания, присылайте их",
    ";автору: они могут войти в следующие версии.",
    ";Спасибо!",
]

HEADER_ENGLISH = [
    ";This file defines the dates to be displayed by",
    ";the program. You may edit it at will in any text",
    ";editor.",
    ";",
    ";The rules are simple:",
    ";[Group of days]",
    ";day_number1=Description of day1",
    ";day_number2=Description of day2",
    ";",
    ";The first section may be named DefaultLanguage. It",
    ";holds a value such as Language=English and is not",
    ";shown as a group of days. Its purpose is to switch",
    ";the program to English right after start.",
    ";",
    ";To give names and descriptions in Russian and in",
    ";English, write the Russian part first and then,",
    ";after the \"#\" sign, the English part.",
    ";",
    ";If you have dates and descriptions of your own, send",
    ";them to the author: they may go into later versions.",
    ";Thank you!",
]

ORLIMET_DAYS = [
    '1=Нулевая степень (после Нового Года =))#Zero power (after active celebrating ;-))',
    '2=День Бита#The day of a Bit',
    '4=Поклонники Pentium4 и GeForce4 зажигают!..#Lovers of Pentium4 & GeForce4 are on fire!..',
    "8=День Байта!!!#It's the Byte day!!!",
    '16=16 байт в адресе IPv6... Наше будущее...#16 bytes in IPv6 address... Our future...',
    '25=День протокола SMTP! Спамеры гуляют!..#The SMTP day! Spamers go crazy about it!...',
    '30=Первый винчестер 30/30!..#The first 30/30 winchester!..',
    '32=TrueColor, современные 32-бит. процессоры,...#TrueColor, modern 32-bit CPUs,...',
    '64=Itanium, Hammer, etc...',
    '80=Любители Z80 должны вспомнить былое!..#Lovers of Z80 remember their common past!..',
    '86=Архитектура x86!!! 86 тостов за Intel.#x86 architecture day!!! 86 drinks for Intel.',
    '95=Windows 95!!! У каждого свои ассоциации...#Windows 95!!! Everyone has his own attitude...',
    '98=Windows 98!.. Add-on к известному квесту...#Windows 98!.. Add-on to the famous quest $-]...',
    '110=День POP3! А также летучих мышей.#POP3 day! The day of getting the new mail.',
    '119=День NNTP! Новости и NEWS://news.example.org!#The NNTP day! The day of the newsgroups!',
    '128=День любителей mp3 в Интернете!#Day of mp3 on the Net!',
    '133=День FSB (не ФСБ)! Разгулья оверкловеров!#FSB-day! Overclockers going mad!..',
    '166=Родная частота DDR и CPU от AMD#Native frequency of DDR & new AMD CPUs',
    "256=ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!#The WORLD PROGRAMMERS' DAY!!!",
    '266=День памяти PC2100.#The day of PC2100 memory.',
    '286=Когда-то i80286 был и вправду крут...#There was a time of i80286 being really cool...',
    '300=Оверклокеры вспомнят Celeron 300(A)#Overclockers should remember Celeron 300(A)',
    '333=День памяти PC2700 и Thoroughbred.#The day of PC2700 memory.',
]

MATHEMATICIANS_HEADER = "[Дни заядлых математиков#Crazy mathematicians' days]"
MATHEMATICIANS_COMMENTS = [
    ";Простые числа взяты по одному из каждого десятка",
    ";One simple number per decade was taken",
]
MATHEMATICIANS_DAYS = [
    '1=Единица... Мера всего...#Unity... The measure of everything...',
    '2=Единственное простое чётное число#The only simple even number',
    '3=4-й член ряда Фибоначчи#4-th term of Fibonacci row',
    '5=5-й член ряда Фибоначчи, простое число#5-th term of Fibonacci row, simple number',
    '6=Равно сумме своих делителей#Is equal to the sum of its devisors',
    '8=6-й член ряда Фибоначчи#6-th term of Fibonacci row',
    '13=7-й член ряда Фибоначчи, простое число#7-th term of Fibonacci row, simple number',
    '21=8-й член ряда Фибоначчи#8-th term of Fibonacci row',
    '31=Простое число#Simple number',
    '34=9-й член ряда Фибоначчи#9-th term of Fibonacci row',
    '41=Простое число#Simple number',
    '45=tg1° + tg5° + tg9° + ... + tg177° = ровно 45#tg1° + tg5° + tg9° + ... + tg177° = exactly 45',
    '53=Простое число#Simple number',
    '55=10-й член ряда Фибоначчи#10-th term of Fibonacci row',
    '61=Простое число#Simple number',
    '71=Простое число#Simple number',
    '83=Простое число#Simple number',
    '89=11-й член ряда Фибоначчи#11-th term of Fibonacci row',
    '97=Простое число#Simple number',
    "153=Число Армстронга (число=сумме кубов цифр)#Armstrong number (153=numerals' cubes sum)",
]

CLOSING_COMMENTS = [
    ";--------",
    ";Эта секция ещё не окончена; так что, если хотите, присылайте свои варианты.",
    ";This section is not finished yet; so send me your suggestions if you want.",
]


def DefaultDayFileLines():
    header = HEADER_RUSSIAN + [";", ";" + "=" * 63, ";"] + HEADER_ENGLISH
    assert len(header) == 45
    lines = header + ["", "", ""]
    lines += [";[DefaultLanguage]", ";Language=English", ""]
    lines += ["[Orlimet]"] + ORLIMET_DAYS + [""]
    lines += [MATHEMATICIANS_HEADER] + MATHEMATICIANS_COMMENTS + MATHEMATICIANS_DAYS
    lines += CLOSING_COMMENTS
    return lines


def main():
    data = "\r\n".join(DefaultDayFileLines()).encode("cp1251")
    assert b"\0" not in data
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "resources", "days.ini")
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
