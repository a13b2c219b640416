#!/usr/bin/python3
"""Decodes one received message the way a mail program would, for the backup tests.

Usage: read_message.py MESSAGE.eml OUTPUT_FOLDER
Prints one JSON object: subject, from_name, from_address, to, date, date_valid,
body (the decoded text part), attachments (list of {filename, content_type, saved});
each attachment's decoded bytes are written to OUTPUT_FOLDER/<filename>.
"""
import email
import email.policy
import email.utils
import json
import os
import sys


def main():
    path, folder = sys.argv[1], sys.argv[2]
    with open(path, "rb") as source:
        message = email.message_from_binary_file(source, policy=email.policy.default)
    name, address = email.utils.parseaddr(str(message["From"]))
    date_text = str(message["Date"] or "")
    try:
        date_valid = email.utils.parsedate_to_datetime(date_text) is not None
    except (TypeError, ValueError):
        date_valid = False
    result = {
        "subject": str(message["Subject"]),
        "from_name": name,
        "from_address": address,
        "to": str(message["To"]),
        "date": date_text,
        "date_valid": date_valid,
        "body": "",
        "attachments": [],
    }
    for part in message.walk():
        if part.is_multipart():
            continue
        if part.get_filename():
            data = part.get_payload(decode=True)
            saved = os.path.join(folder, os.path.basename(part.get_filename()))
            with open(saved, "wb") as out:
                out.write(data)
            result["attachments"].append({"filename": part.get_filename(),
                                          "content_type": part.get_content_type(), "saved": saved})
        elif part.get_content_type() == "text/plain":
            result["body"] = part.get_content().replace("\r\n", "\n")
    print(json.dumps(result))


if __name__ == "__main__":
    main()
